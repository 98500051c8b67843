#pragma once

#include <optional>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class CarPath;
class PathFollower;
class Rigidbody;
class TrafficDriver;
class WheelAnimation;

// The city population kit's traffic mover: driven by its car path (each
// frame, or less often while the route is far from the player), it takes
// its object along its path follower's route at its traffic driver's
// speed, over the game time since it last drove (a time scale of 0 holds
// traffic still), puts the object on the route facing along it and rolls
// the object's wheels by the distance. Without a follower or a driver on
// its object (both are found at start) it leaves the object where it is.
// A body on its object that is not kinematic can be shoved: how far the
// physics step moved it off where the mover put it (a car driven into it)
// stays with it, off the route, and fades out over a few seconds as it
// steers back into its lane. Its driver is told how far its lane is clear
// ahead of its front (CarPath::ClearAlong, its own colliders left out).
class TrafficMover : public Described<TrafficMover> {
public:
    TrafficMover() = default;
    TrafficMover(const TrafficMover& other) = default;

    void Awake() override;
    void Start() override;

    // Drives on until game time `time`; its car path calls it.
    void DriveUntil(double time);
    // Stands still while its path is far from every viewer: its body sleeps
    // until it drives again.
    void Park();
    // The path its follower names, or none.
    CarPath* Path() const;
    // Joins the traffic of that path.
    void JoinPath();

    static const TypeInfo& describe();

private:
    void TakeShove(float seconds);
    float ClearAhead(double time, const CarPath& path, const PathFollower& follower, const TrafficDriver& driver);
    void PlaceOnRoute(const CarPath& path, const PathFollower& follower);

    Ref<PathFollower> follower_;
    Ref<TrafficDriver> driver_;
    Ref<WheelAnimation> wheels_;
    Ref<Rigidbody> body_;
    double droveUntil_ = 0;
    // Off the route by this much (world metres), and where it was put.
    Vec3 shove_;
    std::optional<Vec3> placed_;
    // The lane clear ahead of it as it last looked, less what it drove since.
    float clearAhead_ = 0;
    double lookedAt_ = 0;
};

}  // namespace brenko
