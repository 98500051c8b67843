#pragma once

#include <type_traits>
#include <vector>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Ref.h"

namespace brenko {

// A look of the play scene's HUD and rigs: objects shown or hidden and
// components switched on or off, in the order they are switched. The order
// is part of the state: switching runs enable and disable callbacks
// (colliders, sounds, cut-scenes, car controllers) one entry after another.
//
// An entry holds the reference field itself, not a copy, and reads it only
// when the state is applied: a reference that is missing then stops the
// call at that entry, reported under the field's own name, exactly as when
// the step switches the field by hand.
class HudState {
public:
    // Shows or hides an object, or switches a behaviour on or off.
    template <class T>
    HudState& Set(const Ref<T>& field, bool on) {
        static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Behaviour, T>);
        entries_.push_back({&field, on, &Switch<T>});
        return *this;
    }

    // The entries of `next` after these.
    HudState& Then(const HudState& next);

    // The same objects in the same order, each switched the other way.
    HudState Inverted() const;

    // Switches every entry, first to last.
    void Apply() const;

private:
    struct Entry {
        const void* field;
        bool on;
        void (*apply)(const void* field, bool on);
    };

    template <class T>
    static void Switch(const void* field, bool on) {
        const Ref<T>& ref = *static_cast<const Ref<T>*>(field);
        if constexpr (std::is_same_v<T, GameObject>) ref->SetActive(on);
        else ref->SetEnabled(on);
    }

    std::vector<Entry> entries_;
};

}  // namespace brenko
