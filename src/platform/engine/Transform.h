#pragma once

#include "platform/engine/Math.h"

namespace brenko {

class GameObject;

// An object's pose: local to its parent, world through the parent chain.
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
    // Each leaves the other half of the local pose exactly as it was.
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

private:
    friend class GameObject;
    // The parent's world pose; the identity for a root.
    Pose ParentPose() const;
    GameObject* owner_;
};

}  // namespace brenko
