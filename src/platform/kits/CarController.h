#pragma once

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class Rigidbody;

// The vehicle kit's car controller. The game initialises it, starts and
// stops its engine and reads its reported speed (km/h, never negative).
// While its engine runs and it is the active player vehicle, it drives its
// rigid body (on its own object, not kinematic) from the "Vertical"
// (throttle; held at -1 it brakes to a stop, then reverses) and
// "Horizontal" (steering) axes: each frame, in game time, it reads how the
// physics step left the body moving, throttles, brakes or coasts along the
// car's heading, turns the car (faster at low speed, not at all when it
// stands, no faster than its grip holds), lets its grip take out sideways
// slip, and hands the body its new velocity for the next step. A wall that
// stopped the body stops the car. A speed written from outside while it is
// driven is taken as the car's speed along its heading. Otherwise the
// reported speed stays what it was last set to. The first controller that
// is enabled while no live one is the active player vehicle becomes it, as
// a scene with one player car expects. Main thread only.
class CarController : public Described<CarController> {
public:
    float topSpeed = 120;   // km/h
    float grip = 3;         // of 5, as the garage's card gives it
    float speed = 0;        // reported, km/h

    static Ref<CarController> activePlayerVehicle;
    static void SetActivePlayerVehicle(CarController* car) { activePlayerVehicle = car; }

    void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // An instant start skips the starter; both leave the engine running.
    void StartEngine(bool instantStart = false);
    void KillEngine();
    bool engineRunning() const { return engineRunning_; }
    // Moving backwards at the last drive.
    bool reversing() const { return reversing_; }

    // The turn rate at full lock, in degrees per second, at a speed along
    // the heading (m/s, negative backwards): none standing, most at walking
    // pace, less and less as it goes faster, and no more than grip holds.
    float SteerDegreesPerSecond(float metresPerSecond) const;
    // The speed along the heading after `seconds` of this throttle (-1 to 1).
    float Throttled(float metresPerSecond, float throttle, float seconds) const;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    void Drive(Rigidbody& body, float throttle, float steering);
    float SpeedAlongHeading(const Rigidbody& body) const;
    float TopMetresPerSecond() const;

    bool initialized_ = false;
    bool engineRunning_ = false;
    bool reversing_ = false;
    // The speed this controller last reported, to tell a written one.
    float reported_ = 0;
};

}  // namespace brenko
