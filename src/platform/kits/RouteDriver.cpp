#include "platform/kits/RouteDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {
// A waypoint is passed within this many metres of it.
constexpr float kReachedMetres = 7;
// Full lock for a heading this far off the way; less, less.
constexpr float kFullLockDegrees = 25;
// A bend sharper than this is braked for, from this far before it.
constexpr float kBendDegrees = 30;
constexpr float kBrakingMetres = 45;
// The pedal follows the speed wanted: full at this many km/h off it.
constexpr float kPedalKmh = 6;
// Slower than this it is taken to stand.
constexpr float kStandingKmh = 2;

float Wrapped(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }
}  // namespace

float RouteDriver::BendSpeed(Vec3 at) const {
    if (next_ + 1 >= waypoints.size()) {
        // The end of the route: it rolls to a stop on it.
        float left = Flat(at, waypoints.back());
        return cruiseSpeed * std::clamp(left / kBrakingMetres, 0.0f, 1.0f);
    }
    Vec3 in = waypoints[next_] - (next_ == 0 ? at : waypoints[next_ - 1]);
    Vec3 out = waypoints[next_ + 1] - waypoints[next_];
    float bend = std::fabs(Wrapped(YawDegrees(out) - YawDegrees(in)));
    if (bend < kBendDegrees) return cruiseSpeed;
    float share = std::clamp((Flat(at, waypoints[next_]) - kReachedMetres) / kBrakingMetres, 0.0f, 1.0f);
    return cornerSpeed + (cruiseSpeed - cornerSpeed) * share;
}

float RouteDriver::LeadSpeed(Vec3 at) const {
    CarController* chaser = CarController::activePlayerVehicle.get();
    if (!chaser || chaser->gameObject() == gameObject()) return cruiseSpeed;
    float behind = Flat(at, chaser->transform().position());
    float share = std::clamp((waitFor - behind) / std::max(waitFor - keepAhead, 1.0f), 0.0f, 1.0f);
    return cruiseSpeed * share;
}

void RouteDriver::Update() {
    auto* car = GetComponent<CarController>();
    if (!car) return;
    if (!car->engineRunning()) {
        car->Initialize();
        car->StartEngine();
    }
    Vec3 at = transform().position();
    while (next_ < waypoints.size() && Flat(at, waypoints[next_]) < kReachedMetres) ++next_;
    if (arrived()) {
        car->DriveBy(car->speed > kStandingKmh ? -1.0f : 0.0f, 0);
        return;
    }
    Vec3 heading = transform().rotation().Rotate({0, 0, 1});
    float off = Wrapped(YawDegrees(waypoints[next_] - at) - YawDegrees(heading));
    float steering = std::clamp(off / kFullLockDegrees, -1.0f, 1.0f);
    float wanted = std::min(BendSpeed(at), LeadSpeed(at));
    // Far off its way it takes the turn slowly.
    if (std::fabs(off) > 2 * kFullLockDegrees) wanted = std::min(wanted, cornerSpeed);
    float pedal = std::clamp((wanted - car->speed) / kPedalKmh, -1.0f, 1.0f);
    // Standing, a pedal held back would reverse: it waits instead.
    if (car->speed < kStandingKmh && wanted < kStandingKmh) pedal = 0;
    car->DriveBy(pedal, steering);
}

const TypeInfo& RouteDriver::describe() {
    static const TypeInfo info = TypeBuilder<RouteDriver>("RouteDriver")
        .Field("waypoints", &RouteDriver::waypoints)
        .Field("cruiseSpeed", &RouteDriver::cruiseSpeed)
        .Field("cornerSpeed", &RouteDriver::cornerSpeed)
        .Field("keepAhead", &RouteDriver::keepAhead)
        .Field("waitFor", &RouteDriver::waitFor)
        .Computed("arrived", [](RouteDriver& d) { return d.arrived(); })
        .Computed("next", [](RouteDriver& d) { return int64_t(d.next()); })
        .Build();
    return info;
}

}  // namespace brenko
