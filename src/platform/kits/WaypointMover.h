#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// The waypoint mover kit: while enabled, walks its object along the ground
// from waypoint to waypoint at `speed` metres per second of game time, and
// from the last back to the first. Heights are left as they are.
class WaypointMover : public Described<WaypointMover> {
public:
    std::vector<Ref<GameObject>> waypoints;
    float speed = 1.4f;

    void Update() override;
    size_t nextWaypoint() const { return next_; }

    static const TypeInfo& describe();

private:
    size_t next_ = 0;
};

}  // namespace brenko
