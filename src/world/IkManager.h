#pragma once

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// Pins a figure's left hand to `rightLeftIk` in each IK pass, at weight 1;
// the right hand keeps its animated pose. Without an animator on its
// object it does nothing.
class IkManager : public Described<IkManager> {
public:
    IkManager() = default;
    IkManager(const IkManager& other) = default;

    Ref<GameObject> rightLeftIk;
    Ref<Animator> animator;

    void Start() override;
    void OnAnimatorIK(int layerIndex) override;
    void ChangeIk(Animator& controller, AvatarIKGoal goal, const GameObject& target);

    static const TypeInfo& describe();
};

}  // namespace brenko
