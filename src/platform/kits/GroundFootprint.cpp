/*
 * Measures ground distance to a collider, taking its pose at construction but reading its radius
 * or size at each call, so the collider must outlive the footprint.
 */
#include "platform/kits/GroundFootprint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

GroundFootprint::GroundFootprint(const Collider& collider)
    : sphere_(dynamic_cast<const SphereCollider*>(&collider)), box_(dynamic_cast<const BoxCollider*>(&collider)) {
    Pose pose = collider.transform().WorldPose();
    rotation_ = pose.rotation;
    centre_ = pose.position + pose.rotation.Rotate(collider.center);
}

float GroundFootprint::Gap(Vec3 point) const {
    Vec3 way{point.x - centre_.x, 0, point.z - centre_.z};
    if (sphere_) return std::max(way.Length() - sphere_->radius, 0.0f);
    if (!box_) return way.Length();
    // In the box's own frame its sides lie along the axes: for a size of 4 by 2, local (5, 0, 5)
    // is 3 and 4 outside, so 5 away.
    Vec3 local = rotation_.Inverse().Rotate(way);
    float dx = std::max(std::fabs(local.x) - box_->size.x / 2, 0.0f);
    float dz = std::max(std::fabs(local.z) - box_->size.z / 2, 0.0f);
    return std::hypot(dx, dz);
}

float FootprintRadius(const Collider& collider) {
    // Adding the centre's offset to the half diagonal bounds the reach whichever way the object is
    // turned about the vertical.
    float offset = std::hypot(collider.center.x, collider.center.z);
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return offset + sphere->radius;
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    return box ? offset + std::hypot(box->size.x, box->size.z) / 2 : offset;
}

}  // namespace brenko
