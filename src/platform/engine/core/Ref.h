#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "platform/engine/core/MissingReference.h"

namespace brenko {

class Component;
class GameObject;

// The table behind every Ref: one slot per live object or component, with a
// generation that moves on when the slot's target is removed, so that a
// handle taken earlier no longer matches.
//
// Contract (main thread): Acquire at creation, Release at removal (before
// the memory is freed at the frame's end); Resolve costs one array read and
// one compare. Slots are reused; generations only grow, across every engine
// of the process, so a handle from an engine that is gone never resolves.
class Handles {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;
        bool operator==(const Id&) const = default;
    };

    static Id Acquire(void* target);
    static void Release(Id id);
    static void* Resolve(Id id) {
        const Slot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    // Slot 0 is never handed out: an empty Id (generation 0) resolves to none.
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> free_;
};

// A reference to an object or a component that reads as none once its
// target is removed. Cheap to copy and to check; it converts to a plain
// pointer for use inside one call.
template <class T>
class Ref {
public:
    using element_type = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? target->handle() : Handles::Id{}) {}

    T* get() const {
        void* target = Handles::Resolve(id_);
        if constexpr (std::is_same_v<T, GameObject>) return static_cast<GameObject*>(target);
        else return static_cast<T*>(static_cast<Component*>(target));
    }
    operator T*() const { return get(); }
    // Using the target: throws MissingReference when it is gone or unset.
    T* operator->() const { return Live(); }
    T& operator*() const { return *Live(); }

    // Set once, and its target removed since.
    bool removed() const { return id_.index != 0 && !get(); }
    Handles::Id id() const { return id_; }

private:
    T* Live() const {
        T* target = get();
        if (!target) throw MissingReference(this, id_.index == 0);
        return target;
    }

    Handles::Id id_;
};

// A call of `op` on `target` that does nothing once the target is removed:
// for answers that may arrive after their scene was replaced (an ad's
// reward, a late SDK callback).
template <class T>
auto CallWhileLive(T* target, void (T::*op)()) {
    return [ref = Ref<T>(target), op] {
        if (T* live = ref) (live->*op)();
    };
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

}  // namespace brenko
