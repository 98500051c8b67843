/*
 * Derives world poses from local ones on demand and keeps the result. A read climbs to the root,
 * then each level on the way down reuses its kept pose or composes a new one. The setters turn
 * world values into local ones and then report the move to the shape listener, which thus sees the
 * new pose.
 */
#include "platform/engine/core/Transform.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ShapeListener.h"

namespace brenko {

namespace {
// One counter for all transforms: with separate counters, a new parent could show the same stamp
// as the old one and a stale pose would pass as current.
uint64_t lastStamp = 0;
}

Pose Transform::ParentPose() const { return parent_ ? parent_->WorldPose() : Pose{}; }

Pose Transform::WorldPose() const {
    uint64_t stamp = 0;
    return CachedWorldPose(&stamp);
}

const Pose& Transform::CachedWorldPose(uint64_t* stamp) const {
    uint64_t parentStamp = 0;
    const Pose* parentPose = parent_ ? &parent_->CachedWorldPose(&parentStamp) : nullptr;
    bool same = stamp_ != 0 && parentStamp == madeFromParent_ && localPosition == madeFromPosition_ &&
                localRotation == madeFromRotation_;
    if (!same) {
        Pose local{localPosition, localRotation};
        world_ = parentPose ? parentPose->Compose(local) : local;
        madeFromPosition_ = localPosition;
        madeFromRotation_ = localRotation;
        madeFromParent_ = parentStamp;
        stamp_ = ++lastStamp;
    }
    *stamp = stamp_;
    return world_;
}

void Transform::SetPose(const Pose& world) { SetLocalPose(ParentPose().Relative(world)); }

void Transform::SetLocalPose(const Pose& local) {
    localPosition = local.position;
    localRotation = local.rotation;
    owner_->core().shapeListener().Moved(*owner_);
}

void Transform::SetPosition(Vec3 world) {
    Pose parent = ParentPose();
    // With an unrotated parent at (10 0 0), world (12 0 0) becomes local (2 0 0).
    localPosition = parent.rotation.Inverse().Rotate(world - parent.position);
    owner_->core().shapeListener().Moved(*owner_);
}

void Transform::SetRotation(Quat world) {
    localRotation = ParentPose().rotation.Inverse() * world;
    owner_->core().shapeListener().Moved(*owner_);
}

}  // namespace brenko
