#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class GameObject;

// The waypoint mover kit: while enabled, walks its object along the ground
// from waypoint to waypoint at `speed` metres per second of game time, and
// from the last back to the first. Heights are left as they are. A traffic
// car coming at it (the kit's traffic on the move, with it in its lane
// within a few metres ahead) makes it step back out of the car's way
// instead; it walks on once none comes.
class WaypointMover : public Described<WaypointMover> {
public:
    std::vector<Ref<GameObject>> waypoints;
    float speed = 1.4f;

    void Update() override;
    size_t nextWaypoint() const { return next_; }

    static const TypeInfo& describe();

private:
    // The way out of the lane of a traffic car coming at it, if one is.
    std::optional<Vec3> WayOutOfTraffic(Vec3 at) const;

    size_t next_ = 0;
};

}  // namespace brenko
