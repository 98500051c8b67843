/*
 * Walks an object around a loop of waypoints, one frame at a time. Update first asks
 * WayOutOfTraffic whether a car is coming; if so, the frame goes on a sideways step and next_
 * stays, so the walk resumes toward the same waypoint. Otherwise it moves toward the target in x
 * and z only.
 */
#include "platform/kits/WaypointMover.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/TrafficDriver.h"

namespace brenko {

namespace {
// Closer than this to a waypoint counts as there.
constexpr float kArrived = 0.05f;
// A car this far ahead of its front, within this of its middle line, and
// on the move, comes at a person; stepping back is quicker than walking.
constexpr float kWatchMetres = 10;
constexpr float kLaneHalfWidth = 2;
constexpr float kComingSpeed = 0.5f;
constexpr float kStepBackPace = 2;
}  // namespace

void WaypointMover::Update() {
    if (waypoints.empty()) return;
    // Brings the index back in range if the list has become shorter; the empty check above keeps
    // this from dividing by zero.
    next_ %= waypoints.size();
    GameObject* target = waypoints[next_];
    // An empty waypoint is not skipped: the walker stands until it names an object.
    if (!target) return;
    Transform& self = gameObject()->transform;
    Vec3 at = self.position();
    if (std::optional<Vec3> away = WayOutOfTraffic(at)) {
        self.SetPosition(at + *away * (kStepBackPace * float(engine().time.deltaTime)));
        return;
    }
    Vec3 goal = target->transform.position();
    Vec3 way{goal.x - at.x, 0, goal.z - at.z};
    float left = way.Length();
    float step = speed * float(engine().time.deltaTime);
    // Snapping when one step would reach the goal prevents overshoot, and keeps the division by
    // left below away from zero.
    if (left <= std::max(step, kArrived)) {
        self.SetPosition({goal.x, at.y, goal.z});
        next_ = (next_ + 1) % waypoints.size();
        return;
    }
    self.SetPosition(at + way * (step / left));
}

std::optional<Vec3> WaypointMover::WayOutOfTraffic(Vec3 at) const {
    std::optional<Vec3> away;
    engine().ForEachLive<TrafficDriver>([&](const TrafficDriver& car) {
        if (away || car.speed < kComingSpeed || !car.gameObject()->activeInHierarchy()) return;
        Pose pose = car.transform().WorldPose();
        Vec3 forward = pose.rotation.Rotate({0, 0, 1});
        // Forward turned a quarter turn on the ground: (0, 0, 1) gives (1, 0, 0).
        Vec3 side{forward.z, 0, -forward.x};
        Vec3 offset{at.x - pose.position.x, 0, at.z - pose.position.z};
        float ahead = offset.x * forward.x + offset.z * forward.z;
        float aside = offset.x * side.x + offset.z * side.z;
        if (ahead < 0 || ahead > kWatchMetres || std::fabs(aside) > kLaneHalfWidth) return;
        // Steps to the side the walker is already on; dead centre counts as the positive side. The
        // first car that matches decides, as later ones return early.
        away = aside < 0 ? side * -1.0f : side;
    });
    return away;
}

const TypeInfo& WaypointMover::describe() {
    static const TypeInfo info = TypeBuilder<WaypointMover>("WaypointMover")
        .Field("waypoints", &WaypointMover::waypoints)
        .Field("speed", &WaypointMover::speed)
        .Computed("nextWaypoint", [](WaypointMover& m) { return int(m.nextWaypoint()); })
        .Build();
    return info;
}

}  // namespace brenko
