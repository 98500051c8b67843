#include "platform/kits/CarController.h"

#include <algorithm>

#include "platform/engine/Describe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

Ref<CarController> CarController::activePlayerVehicle;

void CarController::OnEnable() {
    if (!activePlayerVehicle) SetActivePlayerVehicle(this);
}

void CarController::StartEngine(bool /*instantStart*/) { engineRunning_ = true; }

void CarController::KillEngine() {
    engineRunning_ = false;
    speed = 0;
}

void CarController::Update() {
    if (!engineRunning_ || activePlayerVehicle != this) return;
    float throttle = engine().input.GetAxis("Vertical");
    float steering = engine().input.GetAxis("Horizontal");
    if (throttle != 0 || steering != 0) Drive(throttle, steering);
}

void CarController::Drive(float throttle, float steering) {
    float dt = float(engine().time.deltaTime);
    speed = std::clamp(speed + throttle * acceleration * dt, -maxSpeed / 4, maxSpeed);
    Transform& t = transform();
    t.SetRotation(t.rotation() * Quat::Euler({0, steering * steerDegrees * dt * (speed >= 0 ? 1 : -1), 0}));
    Vec3 forward = t.rotation().Rotate({0, 0, 1});
    if (auto* body = GetComponent<Rigidbody>()) body->velocity = forward * (speed / 3.6f);
    else t.SetPosition(t.position() + forward * (speed / 3.6f * dt));
}

const TypeInfo& CarController::describe() {
    static const TypeInfo info = TypeBuilder<CarController>("CarController")
        .Computed("engineRunning", [](CarController& c) { return c.engineRunning(); })
        .Computed("initialized", [](CarController& c) { return c.initialized(); })
        .Field("speed", &CarController::speed)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Static("activePlayerVehicle", &CarController::activePlayerVehicle)
        .Op("Initialize", &CarController::Initialize)
        .Op("KillEngine", &CarController::KillEngine)
        .Build();
    return info;
}

}  // namespace brenko
