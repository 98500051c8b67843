/*
 * Turns trigger and collision callbacks into text that a test can search for by exact string. The
 * handlers differ only in the word they pass to Note, which appends to a list held outside the
 * probe, so several probes can share one list.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Described.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Physics.h"

namespace brenko {

// Writes every physics report it hears as "<object> enter|exit|hit <other>".
class ReportProbe : public Described<ReportProbe> {
public:
    // Must point at a live list before the first report arrives, since Note dereferences it
    // unchecked.
    std::vector<std::string>* heard = nullptr;

    void OnTriggerEnter(Collider& other) override { Note("enter", other.gameObject()); }
    void OnTriggerExit(Collider& other) override { Note("exit", other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Note("hit", c.gameObject); }

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<ReportProbe>("ReportProbe").Build();
        return info;
    }

private:
    void Note(const char* what, GameObject* other) {
        heard->push_back(gameObject()->name + " " + what + " " + other->name);
    }
};

}  // namespace brenko
