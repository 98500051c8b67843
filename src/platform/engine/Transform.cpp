#include "platform/engine/Transform.h"

#include "platform/engine/GameObject.h"

namespace brenko {

Pose Transform::WorldPose() const {
    Pose local{localPosition, localRotation};
    GameObject* parent = owner_->parent();
    return parent ? parent->transform.WorldPose().Compose(local) : local;
}

void Transform::SetPose(const Pose& world) {
    GameObject* parent = owner_->parent();
    Pose local = parent ? parent->transform.WorldPose().Relative(world) : world;
    localPosition = local.position;
    localRotation = local.rotation;
}

}  // namespace brenko
