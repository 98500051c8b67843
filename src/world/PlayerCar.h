#pragma once

#include <vector>

#include "platform/engine/Described.h"
#include "world/carRims.h"

namespace brenko {

class GameManager;
class GameObject;

// The component on every drivable vehicle of the play scene. The player's
// own vehicles put on the plate, spoiler and rims chosen in the garage when
// they are created (for a vehicle that starts hidden: when first shown); the
// controller switches the driver, lights and enter point through it.
class PlayerCar : public Described<PlayerCar> {
public:
    GameManager* Gm = nullptr;
    GameObject* Driver = nullptr;
    GameObject* Yaret = nullptr;
    GameObject* Lights = nullptr;
    GameObject* carEnterCheckPoint = nullptr;
    std::vector<GameObject*> Spoiler;
    std::vector<GameObject*> NoPlate;
    GameObject* personExitPos = nullptr;
    GameObject* playerCarPos = nullptr;
    std::vector<brenko::carRims> carRims;
    bool isPlayerCar = false;

    void Awake() override;

    static const TypeInfo& describe();

private:
    void ApplyStoredParts();
};

}  // namespace brenko
