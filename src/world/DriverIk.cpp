/*
 * Feeds the animator one goal per hand from scene objects. Start finds the animator on the same
 * object, and every IK pass then reads the targets afresh, so the hands follow a wheel that turns.
 */
#include "world/DriverIk.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {
// Any weight from 1 up is full weight: the hand sits on its target.
constexpr float kFullWeight = 100;
}

void DriverIk::Start() { animator = GetComponent<Animator>(); }

void DriverIk::OnAnimatorIK(int /*layerIndex*/) {
    // Each hand is optional: one without a target gets no goal or weight here.
    if (leftHandTarget) SetIk(AvatarIKGoal::LeftHand, *leftHandTarget);
    if (righhandtarget) SetIk(AvatarIKGoal::RightHand, *righhandtarget);
}

void DriverIk::SetIk(AvatarIKGoal goal, const GameObject& target) {
    Pose pose = target.transform.WorldPose();
    animator->SetIKPosition(goal, pose.position);
    // Position and rotation are weighted separately, so both weights are set.
    animator->SetIKPositionWeight(goal, kFullWeight);
    animator->SetIKRotation(goal, pose.rotation);
    animator->SetIKRotationWeight(goal, kFullWeight);
}

const TypeInfo& DriverIk::describe() {
    static const TypeInfo info = TypeBuilder<DriverIk>("DriverIk")
        .Field("animator", &DriverIk::animator).MayBeEmpty()
        .Field("leftHandTarget", &DriverIk::leftHandTarget)
        .Field("righhandtarget", &DriverIk::righhandtarget)
        .Build();
    return info;
}

}  // namespace brenko
