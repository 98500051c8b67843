#pragma once

#include <vector>

#include "platform/engine/core/Described.h"
#include "world/carRims.h"

namespace brenko {

class Collider;
class GameManager;
class GameObject;

// The component on every drivable vehicle of the play scene. The player's
// own vehicles put on the plate, spoiler and rims chosen in the garage when
// they are created (for a vehicle that starts hidden: when first shown); the
// controller switches the driver, lights and enter point through it.
// Driving into the city's trigger volumes moves the missions on
// (PlayerCarTriggers.cpp): the volume's tag picks the step.
class PlayerCar : public Described<PlayerCar> {
public:
    // The drag that holds a car where it stands (the player's, parked while
    // they walk or the game is paused, or halted at a mission point) and the
    // drag the player's car drives with.
    static constexpr float kHeldDrag = 50;
    static constexpr float kDrivingDrag = 0;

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
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // The step of a mission's volume that a taken-over vehicle drove into,
    // run on this car, which has taken its place.
    void TakeOverStep(Collider& volume);

    static const TypeInfo& describe();

private:
    void ApplyStoredParts();

    // ---- mission triggers (PlayerCarTriggers.cpp)
    Sequence MissionStep(Ref<Collider> c);
    Sequence HitPedestrian(Ref<Collider> c);
    Sequence dely(Ref<Collider> c);
    Sequence CompleteAtOnce();
    Sequence Crash();
    Sequence Midpoint(Ref<Collider> c);
    void SpareMiddle(GameObject& c);
    Sequence EndScene(Ref<Collider> c);
    void ContinueSpareOnFoot(GameObject& c);
    void Halt();
    void PlaceAt(const GameObject& pose);

    Ref<Collider> handedOverInside_;
};

}  // namespace brenko
