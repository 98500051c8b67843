/*
 * Passes the pose of one scene object to the animator as a hand goal, using the animator that
 * Start looks up.
 */
#include "world/IkManager.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {
constexpr float kWeight = 1;
}

void IkManager::Start() { animator = GetComponent<Animator>(); }

void IkManager::OnAnimatorIK(int /*layerIndex*/) {
    if (!animator || !rightLeftIk) return;
    // The goal is the left hand, whatever the field's name suggests.
    ChangeIk(*animator, AvatarIKGoal::LeftHand, *rightLeftIk);
}

void IkManager::ChangeIk(Animator& controller, AvatarIKGoal goal, const GameObject& target) {
    // The world pose is read again in each pass, so a moving target is followed.
    Pose pose = target.transform.WorldPose();
    controller.SetIKPosition(goal, pose.position);
    controller.SetIKPositionWeight(goal, kWeight);
    controller.SetIKRotation(goal, pose.rotation);
    controller.SetIKRotationWeight(goal, kWeight);
}

const TypeInfo& IkManager::describe() {
    static const TypeInfo info = TypeBuilder<IkManager>("IkManager")
        .Field("rightLeftIk", &IkManager::rightLeftIk)
        .Field("animator", &IkManager::animator).MayBeEmpty()
        .Build();
    return info;
}

}  // namespace brenko
