#pragma once

#include "platform/engine/Described.h"

namespace brenko {

// The character kit's third-person camera controller; while auto-rotation
// is on it turns the camera behind the walking character by itself.
class CameraController : public Described<CameraController> {
public:
    bool autoRotate = true;

    static const TypeInfo& describe();
};

}  // namespace brenko
