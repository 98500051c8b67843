#pragma once

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// Pins both hands of a seated driver to the steering wheel: in each IK pass
// the left hand goes to `leftHandTarget`, the right to `righhandtarget`, at
// full weight, wherever the targets are in that frame.
class DriverIk : public Described<DriverIk> {
public:
    DriverIk() = default;
    DriverIk(const DriverIk& other) = default;

    Ref<Animator> animator;
    Ref<GameObject> leftHandTarget;
    Ref<GameObject> righhandtarget;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
    void SetIk(AvatarIKGoal goal, const GameObject& target);

    static const TypeInfo& describe();
};

}  // namespace brenko
