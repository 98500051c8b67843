#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// A camera: while enabled on a shown object, the player sees through it.
class Camera : public Described<Camera> {
public:
    float fieldOfView = 60;

    static const TypeInfo& describe();
};

}  // namespace brenko
