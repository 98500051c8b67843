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
    Ref<GameManager> Gm;
    Ref<GameObject> Driver;
    Ref<GameObject> Yaret;
    Ref<GameObject> Lights;
    Ref<GameObject> carEnterCheckPoint;
    std::vector<Ref<GameObject>> Spoiler;
    std::vector<Ref<GameObject>> NoPlate;
    Ref<GameObject> personExitPos;
    Ref<GameObject> playerCarPos;
    std::vector<brenko::carRims> carRims;
    bool isPlayerCar = false;

    void Awake() override;

    static const TypeInfo& describe();

private:
    void ApplyStoredParts();
};

}  // namespace brenko
