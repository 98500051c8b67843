#pragma once

#include <cstddef>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class CarPath;

// The city population kit's path follower: where along its car path a
// traffic body is, in metres from the route's start, and on which of the
// route's segments. It moves only when its mover advances it (TrafficMover,
// in game time).
class PathFollower : public Described<PathFollower> {
public:
    PathFollower() = default;
    PathFollower(const PathFollower& other) = default;

    Ref<CarPath> path;
    float distance = 0;

    // Forward along the route by `metres`, stepping from segment to segment.
    void Advance(float metres);
    // The segment `distance` lies on, as of the last Advance.
    size_t segment() const { return segment_; }

    static const TypeInfo& describe();

private:
    size_t segment_ = 0;
};

}  // namespace brenko
