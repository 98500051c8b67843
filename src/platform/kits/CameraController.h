#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// The character kit's third-person camera controller. While auto-rotation
// is on and its target (the walking character) is shown, it keeps the
// camera behind and above it, looking the way it faces, each frame after the
// target has moved (a camera made after its target updates after it);
// while it is off the camera stays where it was put.
class CameraController : public Described<CameraController> {
public:
    bool autoRotate = true;
    Ref<GameObject> target;
    float distance = 4;
    float height = 2;

    void Update() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
