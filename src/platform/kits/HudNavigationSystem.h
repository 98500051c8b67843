#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class Camera;

// The HUD navigation kit: draws on-screen markers for the player's camera.
class HudNavigationSystem : public Described<HudNavigationSystem> {
public:
    Ref<Camera> PlayerCamera;

    void ChangePlayerCamera(Camera* camera) { PlayerCamera = camera; }

    static const TypeInfo& describe();
};

}  // namespace brenko
