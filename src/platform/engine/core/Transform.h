#pragma once

#include <cstdint>

#include "platform/engine/maths/Math.h"

namespace brenko {

class GameObject;

// An object's pose: local to its parent, world through the parent chain.
// The setters tell the physics step that the object moved; writing
// localPosition or localRotation directly is for objects being built, or
// for poses no collider hangs on (a wheel turning on its car).
// The world pose is kept from its last computation and made again only
// when the local pose or anything above it has changed since, so a frame
// that reads the pose of many objects under a still city composes little.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition;
    Quat localRotation;

    Pose WorldPose() const;
    Vec3 position() const { return WorldPose().position; }
    Quat rotation() const { return WorldPose().rotation; }
    Vec3 eulerAngles() const { return rotation().ToEuler(); }

    void SetPose(const Pose& world);
    void SetLocalPose(const Pose& local);
    // Each leaves the other half of the local pose exactly as it was.
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

private:
    friend class GameObject;
    // The parent's world pose; the identity for a root.
    Pose ParentPose() const;
    // The world pose and the stamp of its computation: a stamp is never
    // used twice, so a child can tell that its parent's pose is the one it
    // composed with.
    const Pose& CachedWorldPose(uint64_t* stamp) const;

    GameObject* owner_;
    // The parent object's transform, none for a root: set with the owner's
    // parent, so that the walk up the chain reads one pointer a level.
    const Transform* parent_ = nullptr;
    // What the kept world pose was made from.
    mutable Pose world_;
    mutable Vec3 madeFromPosition_;
    mutable Quat madeFromRotation_;
    mutable uint64_t madeFromParent_ = 0;
    mutable uint64_t stamp_ = 0;  // 0: never made
};

}  // namespace brenko
