#pragma once

#include "platform/engine/Described.h"
#include "platform/engine/Math.h"

namespace brenko {

class CarPath;

// The city population kit's path follower: where along its car path a
// traffic body is, in metres from the route's start. It moves only when
// its mover advances it (TrafficMover, in game time).
class PathFollower : public Described<PathFollower> {
public:
    PathFollower() = default;
    PathFollower(const PathFollower& other) = default;

    Ref<CarPath> path;
    float distance = 0;

    // Forward along the route by `metres`.
    void Advance(float metres);

    static const TypeInfo& describe();
};

}  // namespace brenko
