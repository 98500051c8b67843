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
    void SetPosition(Vec3 world) { SetPose({world, rotation()}); }
    void SetRotation(Quat world) { SetPose({position(), world}); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

private:
    friend class GameObject;
    GameObject* owner_;
};

}  // namespace brenko
