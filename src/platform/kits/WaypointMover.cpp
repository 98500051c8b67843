#include "platform/kits/WaypointMover.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {
// Closer than this to a waypoint counts as there.
constexpr float kArrived = 0.05f;
}  // namespace

void WaypointMover::Update() {
    if (waypoints.empty()) return;
    next_ %= waypoints.size();
    GameObject* target = waypoints[next_];
    if (!target) return;
    Transform& self = gameObject()->transform;
    Vec3 at = self.position();
    Vec3 goal = target->transform.position();
    Vec3 way{goal.x - at.x, 0, goal.z - at.z};
    float left = way.Length();
    float step = speed * float(engine().time.deltaTime);
    if (left <= std::max(step, kArrived)) {
        self.SetPosition({goal.x, at.y, goal.z});
        next_ = (next_ + 1) % waypoints.size();
        return;
    }
    self.SetPosition(at + way * (step / left));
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
