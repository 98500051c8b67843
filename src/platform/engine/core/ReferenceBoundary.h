#pragma once

#include <string>

#include "platform/engine/core/MissingReference.h"

namespace brenko {

class Component;
class EngineCore;

// The one boundary around every callback the engine dispatches (Awake,
// OnEnable, OnDisable, Start, Update, physics reports, the IK pass, the
// pause report, scheduled calls, sequence steps, button clicks, drags):
// a MissingReference stops that callback, one error line goes to the log
// naming the component, its object, the field and the frame, and the game
// goes on. Main thread.
class ReferenceBoundary {
public:
    // Runs `callback` for `who`; false when a missing reference stopped it.
    template <class Callback>
    static bool Run(const Component& who, Callback&& callback) {
        try {
            callback();
            return true;
        } catch (const MissingReference& missing) {
            Report(who, missing);
            return false;
        }
    }

    // The same for a callback of no component of its own (work handed over
    // by another thread), which `what` names.
    template <class Callback>
    static bool Run(EngineCore& core, const char* what, Callback&& callback) {
        try {
            callback();
            return true;
        } catch (const MissingReference& missing) {
            Report(core, Describe(core, nullptr, missing, what));
            return false;
        }
    }

    // Logs the error and counts it on the engine (EngineCore::MissingReferences).
    static void Report(const Component& who, const MissingReference& missing);

private:
    static void Report(EngineCore& core, const std::string& what);
    // "GameManager on \"GameManager\": MidPoint2 is not set", or the
    // dispatched callback's name when no described field holds the ref.
    static std::string Describe(const EngineCore& core, const Component* who, const MissingReference& missing,
                                const std::string& dispatched);
};

}  // namespace brenko
