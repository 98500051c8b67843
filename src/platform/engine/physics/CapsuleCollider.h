#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/physics/Collider.h"

namespace brenko {

// An upright capsule: a cylinder with a half sphere at each end, `height`
// tall in all (at least twice its radius), about its object's vertical
// axis: a character's collider.
class CapsuleCollider : public Described<CapsuleCollider, Collider> {
public:
    float radius = 0.5f;
    float height = 2;

    static const TypeInfo& describe();
};

}  // namespace brenko
