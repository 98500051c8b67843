#pragma once

#include "platform/engine/Described.h"

namespace brenko {

class CarPath;
class PathFollower;
class TrafficDriver;

// The city population kit's traffic mover: each frame it drives its object
// along its path follower's route at its traffic driver's speed, over that
// frame's game time (a time scale of 0 holds traffic still), and puts the
// object on the route facing along it. Without a follower or a driver on
// its object (both are found at start) it leaves the object where it is.
class TrafficMover : public Described<TrafficMover> {
public:
    TrafficMover() = default;
    TrafficMover(const TrafficMover& other) = default;

    void Start() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    void PlaceOnRoute(const CarPath& path, float distance);

    Ref<PathFollower> follower_;
    Ref<TrafficDriver> driver_;
};

}  // namespace brenko
