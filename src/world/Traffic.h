#pragma once

#include <string>

#include "platform/engine/core/Described.h"

namespace brenko {

class CarController;
class CarPath;
class GameObject;
class MissionController;
class PathFollower;
class PlayerCar;
class Rigidbody;
class TrafficDriver;
class TrafficMover;
class WheelAnimation;

// A traffic vehicle the walking player can take over. It has two bodies:
// the traffic body that the city population kit drives (`TrafficCar`, with
// the kit's components on this object) and a drivable body (`RccCar`, with
// a car controller and `playercar`), hidden until the player takes over.
// Standing at it offers the take-over button; taking over leaves the
// traffic for good; leaving asks the path for a replacement car and removes
// the vehicle 10 s later unless the player takes it over again; driven into
// a mission's volume, it gives way to the player's own vehicle, so that the
// mission goes on as it does in that one. The buttons, the cameras and the
// walking character are the controller's (`Gm`), which runs those steps
// with the vehicle's parts. Its look-ups
// are made when it wakes, before any trigger report can reach it: a report
// may come in the very frame the traffic is first shown, before Start.
class Traffic : public Described<Traffic> {
public:
    Traffic() = default;
    Traffic(const Traffic& other) = default;

    Ref<MissionController> Gm;
    Ref<PlayerCar> playercar;
    Ref<GameObject> RccCar;
    Ref<GameObject> TrafficCar;
    Ref<TrafficMover> carMove;
    Ref<PathFollower> movePath;
    Ref<Rigidbody> rb;
    Ref<WheelAnimation> carWheels;
    Ref<TrafficDriver> carAIController;
    Ref<CarController> rcc;
    std::string layerName = "Character";
    Ref<CarPath> walkPath;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void EnterCarFn();
    void EnableExitBton();
    void ExitCarFn();
    void DestroyCar();
    // Driven into a volume that moves the mission on, the vehicle gives way
    // to the player's own, which takes its place with the player at the
    // wheel; the taken-over vehicle is removed. Returns the own vehicle.
    PlayerCar& GiveWayToOwnVehicle();

    // The vehicle leaves the traffic for good: the drivable body is let go,
    // the path it came from is remembered, the population kit's parts go.
    void LeaveTraffic();
    // The path it came from, if any, gets another car in its place.
    void SpawnReplacementCar();

    static const TypeInfo& describe();

private:
    bool IsWalkingPlayer(const Collider& other) const;
    void SetHeld(bool held);
};

}  // namespace brenko
