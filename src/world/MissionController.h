#pragma once

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/Ref.h"

namespace brenko {

class CarController;
class Collider;
class GameObject;
class PlayerCar;
class Traffic;

// The play scene's controller as the components on vehicles, the walking
// character and street objects see it: the mission steps their trigger
// volumes and the traffic buttons start. Each handles the vehicle, the
// character or the street object itself and hands the rest of the step
// here, in the step's order; the mission's controller implements it.
//
// Contract (main thread): a step runs inside the call that asks for it; a
// step that waits returns a sequence that the asking component awaits, so
// that it dies with that component's object. A waiting step goes on after
// its wait only while the asking car still holds its controller (`Gm`).
class MissionController : public Behaviour {
public:
    // The controller of the play scene now loaded, or none: what a vehicle
    // or a traffic car takes as its `Gm` when it wakes. The play scene's
    // builder binds where it is found; until then there is none.
    static MissionController* Current();
    static void FindCurrentWith(MissionController* (*find)());

    // Scripts and dumps see a `Gm` field as the controller it refers to
    // (its fields, its name in errors): this type describes itself as the
    // implementing controller's type, bound when the types are registered.
    static const TypeInfo& describe();
    static void DescribeAs(const TypeInfo& controller);

    // ---- the vehicle the player drives, or none
    virtual PlayerCar* DrivenCar() const = 0;
    virtual CarController* DrivenCarController() const = 0;

    // ---- the player vehicle's volumes (PlayerCar)
    virtual void ShowCarTalk() = 0;
    virtual void BringOutCars() = 0;
    // One hit sound, chosen at random; and all of them stopped.
    virtual void PlayHitSound() = 0;
    virtual void StopHitSounds() = 0;
    virtual Sequence CompleteAtOnce(PlayerCar& car) = 0;
    virtual Sequence Crash(PlayerCar& car) = 0;
    virtual Sequence Midpoint(PlayerCar& car, Ref<Collider> volume) = 0;
    virtual void SpareMiddle(PlayerCar& car, GameObject& volume) = 0;
    virtual Sequence EndScene(PlayerCar& car, Ref<Collider> volume) = 0;

    // ---- the walking character's volumes (TpsPlayer)
    virtual void ShowEnterButton(bool shown) = 0;
    virtual void StartMiddleScene(GameObject& point) = 0;
    virtual void HideTrafficButtons() = 0;

    // ---- traffic vehicles (Traffic)
    virtual void OfferTrafficCar(Traffic& car) = 0;
    virtual void WithdrawTrafficCar() = 0;
    virtual void TakeOverTrafficCar(Traffic& car) = 0;
    virtual void ShowExitTrafficButton() = 0;
    virtual void LeaveTrafficCar(Traffic& car) = 0;
    // The player's own vehicle takes the place of the taken-over `car`,
    // which is removed; returns the own vehicle.
    virtual PlayerCar& GiveWayToOwnVehicle(Traffic& car) = 0;
    virtual void TrafficCarRemoved() = 0;
};

}  // namespace brenko
