/*
 * Stores a pose local to the parent and works out the world pose on each call by walking up the
 * parents; the setters undo the parent's pose to get local values.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace brenko {

Pose Transform::ParentPose() const {
    GameObject* parent = owner_->parent();
    return parent ? parent->transform.WorldPose() : Pose{};
}

Pose Transform::WorldPose() const {
    Pose local{localPosition, localRotation};
    GameObject* parent = owner_->parent();
    return parent ? parent->transform.WorldPose().Compose(local) : local;
}

void Transform::SetPose(const Pose& world) {
    Pose local = ParentPose().Relative(world);
    localPosition = local.position;
    localRotation = local.rotation;
}

void Transform::SetPosition(Vec3 world) {
    Pose parent = ParentPose();
    // With an unrotated parent at x = 10, a world x of 12 gives a local x of 2.
    localPosition = parent.rotation.Inverse().Rotate(world - parent.position);
}

void Transform::SetRotation(Quat world) { localRotation = ParentPose().rotation.Inverse() * world; }

}  // namespace brenko
