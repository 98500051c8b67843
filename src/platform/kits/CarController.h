#pragma once

#include "platform/engine/Described.h"

namespace brenko {

class Rigidbody;

// The vehicle kit's car controller. The game initialises it, starts and
// stops its engine and reads its reported speed (km/h). While its engine
// runs and it is the active player vehicle, it drives arcade-style from the
// "Vertical" (throttle) and "Horizontal" (steering) axes; otherwise the
// reported speed stays what it was last set to. The first controller that
// is enabled while no live one is the active player vehicle becomes it, as
// a scene with one player car expects.
class CarController : public Described<CarController> {
public:
    float maxSpeed = 120;       // km/h
    float acceleration = 40;    // km/h per second of full throttle
    float steerDegrees = 90;    // per second at full lock
    float speed = 0;

    static Ref<CarController> activePlayerVehicle;
    static void SetActivePlayerVehicle(CarController* car) { activePlayerVehicle = car; }

    void Initialize() { initialized_ = true; }
    bool initialized() const { return initialized_; }
    // An instant start skips the starter; both leave the engine running.
    void StartEngine(bool instantStart = false);
    void KillEngine();
    bool engineRunning() const { return engineRunning_; }

    void OnEnable() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    void Drive(float throttle, float steering);

    bool initialized_ = false;
    bool engineRunning_ = false;
};

}  // namespace brenko
