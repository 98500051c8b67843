#pragma once

#include <optional>

#include "platform/engine/Described.h"
#include "platform/engine/Math.h"

namespace brenko {

class CarPath;
class PathFollower;
class Rigidbody;
class TrafficDriver;

// The city population kit's traffic mover: each frame it drives its object
// along its path follower's route at its traffic driver's speed, over that
// frame's game time (a time scale of 0 holds traffic still), and puts the
// object on the route facing along it. Without a follower or a driver on
// its object (both are found at start) it leaves the object where it is.
// A body on its object that is not kinematic can be shoved: how far the
// physics step moved it off where the mover put it (a car driven into it)
// stays with it, off the route, and fades out over a few seconds as it
// steers back into its lane.
class TrafficMover : public Described<TrafficMover> {
public:
    TrafficMover() = default;
    TrafficMover(const TrafficMover& other) = default;

    void Start() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    void TakeShove(float seconds);
    void PlaceOnRoute(const CarPath& path, float distance);

    Ref<PathFollower> follower_;
    Ref<TrafficDriver> driver_;
    Ref<Rigidbody> body_;
    // Off the route by this much (world metres), and where it was put.
    Vec3 shove_;
    std::optional<Vec3> placed_;
};

}  // namespace brenko
