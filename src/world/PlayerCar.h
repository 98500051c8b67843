#pragma once

#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/render/Material.h"
#include "world/carRims.h"

namespace brenko {

class Collider;
class GameObject;
class MissionController;

// The component on every drivable vehicle of the play scene. The player's
// own vehicles put on the plate, spoiler and rims chosen in the garage when
// they are created (for a vehicle that starts hidden: when first shown); the
// controller switches the driver, lights and enter point through it.
// Driving into the city's trigger volumes moves the missions on
// (PlayerCarTriggers.cpp): the volume's tag picks the step, which the
// car hands to its controller `Gm`; gates and knocked pedestrians it
// handles itself.
class PlayerCar : public Described<PlayerCar> {
public:
    // The drag that holds a car where it stands (the player's, parked while
    // they walk or the game is paused, or halted at a mission point) and the
    // drag the player's car drives with.
    static constexpr float kHeldDrag = 50;
    static constexpr float kDrivingDrag = 0;

    Ref<MissionController> Gm;
    Ref<GameObject> Driver;
    Ref<GameObject> Yaret;
    Ref<GameObject> Lights;
    Ref<GameObject> carEnterCheckPoint;
    std::vector<Ref<GameObject>> Spoiler;
    std::vector<Ref<GameObject>> NoPlate;
    Ref<GameObject> personExitPos;
    Ref<GameObject> playerCarPos;
    std::vector<brenko::carRims> carRims;
    // The body's paints, one per garage option, and the material it is
    // drawn with: the paint bought and chosen in the garage.
    std::vector<Texture> textures;
    std::shared_ptr<Material> bodyMaterial;
    bool isPlayerCar = false;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // The step of a mission's volume that a taken-over vehicle drove into,
    // run on this car, which has taken its place.
    void TakeOverStep(Collider& volume);
    // Held where it stands (kHeldDrag); put at `pose` directly, not through
    // the physics engine.
    void Halt();
    void PlaceAt(const GameObject& pose);

    static const TypeInfo& describe();

private:
    void ApplyStoredParts();

    // ---- mission triggers (PlayerCarTriggers.cpp)
    Sequence MissionStep(Ref<Collider> c);
    Sequence HitPedestrian(Ref<Collider> c);
    Sequence dely(Ref<Collider> c);

    Ref<Collider> handedOverInside_;
};

}  // namespace brenko
