/*
 * Reads and writes the animator's bool parameters by name, and describes the type so that they
 * also appear as fields beside applyRootMotion.
 */
#include "platform/engine/Animator.h"

#include "platform/engine/Describe.h"

namespace brenko {

void Animator::SetBool(const std::string& name, bool value) {
    auto it = bools_.find(name);
    if (it != bools_.end()) it->second = value;
}

// An undeclared name reads as false, like a declared one that is off.
bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

const TypeInfo& Animator::describe() {
    static const TypeInfo info = [] {
        TypeInfo t = TypeBuilder<Animator>("Animator").Field("applyRootMotion", &Animator::applyRootMotion).Build();
        // Each declared bool parameter reads and writes as a field of its own name.
        t.dynamicField = [](void* self, const std::string& name) -> std::optional<Slot> {
            auto* animator = static_cast<Animator*>(self);
            auto it = animator->bools_.find(name);
            if (it == animator->bools_.end()) return std::nullopt;
            // Points into the map's node, so a write skips SetBool; adding other parameters leaves
            // the address valid.
            return Slot{&it->second, &FieldTypeOf<bool>()};
        };
        return t;
    }();
    return info;
}

}  // namespace brenko
