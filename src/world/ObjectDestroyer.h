#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class BoxCollider;
class Rigidbody;

// A street object the player can knock over, traffic lights among them.
// A hit by the player's vehicle or character (tagged "Player") releases it
// to physics; 10.5 s after that hit it stands again exactly where it stood
// when the scene started, and 10.8 s after it it is ready for the next hit.
// Every hit runs its own sequence. Nothing is removed despite the name. The
// pose is taken when the obstacle wakes with its scene, so that a hit in
// the scene's first frame, before Start, restores it all the same.
class ObjectDestroyer : public Described<ObjectDestroyer> {
public:
    ObjectDestroyer() = default;
    ObjectDestroyer(const ObjectDestroyer& other) = default;

    Vec3 transformPosition;
    Quat transformRotation;
    bool isTrafficLight = false;
    Ref<Rigidbody> rb;
    Ref<BoxCollider> boxCollider;

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

    static const TypeInfo& describe();

private:
    Sequence KnockOver();
};

}  // namespace brenko
