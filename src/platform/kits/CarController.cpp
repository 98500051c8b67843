#include "platform/kits/CarController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

namespace {
constexpr float kKmhPerMetreSecond = 3.6f;

// Speed changes along the heading, in km/h per second at full pedal.
constexpr float kAccelerationKmhPerSecond = 30;
constexpr float kBrakingKmhPerSecond = 60;
constexpr float kCoastingKmhPerSecond = 12;
// Backwards it pulls at half the force, up to a quarter of its top speed.
constexpr float kReverseShare = 0.25f;
constexpr float kReverseAccelerationShare = 0.5f;
// Slower than this along the heading the car stands.
constexpr float kStandingMetresPerSecond = 0.05f;

// Held on more than this while slower than that, it pushes at something.
constexpr float kPushingThrottle = 0.5f;
constexpr float kWedgedMetresPerSecond = 0.5f;

// Full lock turns it at most this fast, reached at walking pace; above
// the fall-off speed the rate halves, and halves again, as it doubles.
constexpr float kSteerDegreesPerSecond = 90;
constexpr float kFullLockMetresPerSecond = 4;
constexpr float kSteerFalloffMetresPerSecond = 16;
// Each star of grip holds this much sideways acceleration in a turn and
// takes out sideways slip this fast (per second).
constexpr float kCorneringPerGripStar = 3;  // m/s²
constexpr float kSlipDecayPerGripStar = 2;

Vec3 Heading(const Transform& t) { return t.rotation().Rotate({0, 0, 1}); }

// From `from` towards `to` by at most `step`, never past it.
float Towards(float from, float to, float step) {
    return from < to ? std::min(from + step, to) : std::max(from - step, to);
}
}  // namespace

Ref<CarController> CarController::activePlayerVehicle;

// The body keeps the engine's driving model (Physics.h), driven or parked.
void CarController::Awake() {
    if (auto* body = GetComponent<Rigidbody>()) body->driven = true;
}

void CarController::OnEnable() {
    if (!activePlayerVehicle) SetActivePlayerVehicle(this);
}

void CarController::StartEngine(bool /*instantStart*/) { engineRunning_ = true; }

void CarController::KillEngine() {
    engineRunning_ = false;
    heldStill_ = 0;
    reported_ = speed = 0;
}

void CarController::Update() {
    if (activePlayerVehicle != this) return;
    DriveBy(engine().input.GetAxis("Vertical"), engine().input.GetAxis("Horizontal"));
}

void CarController::DriveBy(float throttle, float steering) {
    if (!engineRunning_) return;
    auto* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    Drive(*body, throttle, steering);
}

float CarController::SteerDegreesPerSecond(float metresPerSecond) const {
    float v = std::fabs(metresPerSecond);
    if (v < kStandingMetresPerSecond) return 0;
    float geometric = kSteerDegreesPerSecond * std::min(1.0f, v / kFullLockMetresPerSecond) /
                      (1 + v / kSteerFalloffMetresPerSecond);
    float held = std::max(grip, 0.0f) * kCorneringPerGripStar / v * kDegreesPerRadian;
    return std::min(geometric, held);
}

// Throttle against the way it moves brakes it; only from a stand does it
// pull the other way.
float CarController::Throttled(float v, float throttle, float seconds) const {
    float top = TopMetresPerSecond();
    // A rate in km/h per second, over `seconds`, in m/s.
    float inMetres = seconds / kKmhPerMetreSecond;
    float pedal = std::fabs(throttle);
    bool standing = std::fabs(v) < kStandingMetresPerSecond;
    if (throttle == 0) return Towards(v, 0, kCoastingKmhPerSecond * inMetres);
    if (!standing && (v > 0) != (throttle > 0)) return Towards(v, 0, kBrakingKmhPerSecond * pedal * inMetres);
    if (throttle > 0) return Towards(std::max(v, 0.0f), top, kAccelerationKmhPerSecond * pedal * inMetres);
    float pull = kAccelerationKmhPerSecond * kReverseAccelerationShare * pedal * inMetres;
    return Towards(std::min(v, 0.0f), -top * kReverseShare, pull);
}

float CarController::TopMetresPerSecond() const { return std::max(topSpeed, 0.0f) / kKmhPerMetreSecond; }

float CarController::SpeedAlongHeading(const Rigidbody& body) const {
    if (speed != reported_) return (reversing_ ? -speed : speed) / kKmhPerMetreSecond;
    float top = TopMetresPerSecond();
    return std::clamp(Dot(body.velocity, Heading(transform())), -top * kReverseShare, top);
}

void CarController::Drive(Rigidbody& body, float throttle, float steering) {
    body.driven = true;
    float dt = float(engine().time.deltaTime);
    Transform& t = transform();
    float along = SpeedAlongHeading(body);
    float fastest = along < 0 ? std::max(topSpeed, 0.0f) * kReverseShare : std::max(topSpeed, 0.0f);
    reported_ = speed = std::min(std::fabs(along) * kKmhPerMetreSecond, fastest);
    reversing_ = along < -kStandingMetresPerSecond;
    bool pushing = throttle > kPushingThrottle && std::fabs(along) < kWedgedMetresPerSecond;
    heldStill_ = pushing ? heldStill_ + dt : 0;

    Vec3 heading = Heading(t);
    Vec3 slip = body.velocity - heading * Dot(body.velocity, heading);
    slip.y = 0;
    slip = slip * std::exp(-std::max(grip, 0.0f) * kSlipDecayPerGripStar * dt);

    float turn = std::clamp(steering, -1.0f, 1.0f) * SteerDegreesPerSecond(along) * dt;
    if (along < 0) turn = -turn;
    if (turn != 0) t.SetRotation((t.rotation() * Quat::Euler({0, turn, 0})).Normalized());

    float next = Throttled(along, std::clamp(throttle, -1.0f, 1.0f), dt);
    Vec3 v = Heading(t) * next + slip;
    body.velocity = {v.x, body.velocity.y, v.z};
}

const TypeInfo& CarController::describe() {
    static const TypeInfo info = TypeBuilder<CarController>("CarController")
        .Computed("engineRunning", [](CarController& c) { return c.engineRunning(); })
        .Computed("initialized", [](CarController& c) { return c.initialized(); })
        .Computed("reversing", [](CarController& c) { return c.reversing(); })
        .Computed("wedged", [](CarController& c) { return c.wedged(); })
        .Field("speed", &CarController::speed)
        .Field("topSpeed", &CarController::topSpeed)
        .Field("grip", &CarController::grip)
        .Static("activePlayerVehicle", &CarController::activePlayerVehicle)
        .Op("Initialize", &CarController::Initialize)
        .Op("KillEngine", &CarController::KillEngine)
        .Build();
    return info;
}

}  // namespace brenko
