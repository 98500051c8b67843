/*
 * A collider shaped as a box.
 */
#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/physics/Collider.h"

namespace brenko {

class BoxCollider : public Described<BoxCollider, Collider> {
public:
    // Full sides, not halves; each must be above zero.
    Vec3 size{1, 1, 1};

    static const TypeInfo& describe();
};

}  // namespace brenko
