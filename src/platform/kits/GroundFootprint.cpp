#include "platform/kits/GroundFootprint.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

float GroundGap(const Collider& collider, Vec3 point) {
    Pose pose = collider.transform().WorldPose();
    Vec3 centre = pose.position + pose.rotation.Rotate(collider.center);
    Vec3 way{point.x - centre.x, 0, point.z - centre.z};
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider))
        return std::max(way.Length() - sphere->radius, 0.0f);
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    if (!box) return way.Length();
    Vec3 local = pose.rotation.Inverse().Rotate(way);
    float dx = std::max(std::fabs(local.x) - box->size.x / 2, 0.0f);
    float dz = std::max(std::fabs(local.z) - box->size.z / 2, 0.0f);
    return std::hypot(dx, dz);
}

float FootprintRadius(const Collider& collider) {
    float offset = std::hypot(collider.center.x, collider.center.z);
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) return offset + sphere->radius;
    const auto* box = dynamic_cast<const BoxCollider*>(&collider);
    return box ? offset + std::hypot(box->size.x, box->size.z) / 2 : offset;
}

}  // namespace brenko
