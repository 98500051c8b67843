#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class CarController;

// The vehicle kit's autopilot for a car that leads the player away (a
// chase): once shown, it starts its CarController's engine and drives it,
// by pedal and steering through the same driving model as the player's
// car, along `waypoints` (on the ground, in order), to the last one, where
// it stops. It keeps to `cruiseSpeed` while the chaser (the active player
// vehicle) is within `keepAhead` metres, slows as the chaser falls behind
// and waits where it is once the chaser is `waitFor` metres away or more,
// so that a player can keep up; it brakes to `cornerSpeed` for a bend
// ahead. It draws on nothing random: one run drives as the next. Game
// time, main thread, in its Update.
class RouteDriver : public Described<RouteDriver> {
public:
    std::vector<Vec3> waypoints;
    float cruiseSpeed = 60;  // km/h
    float cornerSpeed = 25;  // km/h, at a bend of more than 30 degrees
    float keepAhead = 35;    // metres
    float waitFor = 80;      // metres

    void Update() override;
    // At the last waypoint (or given none).
    bool arrived() const { return next_ >= waypoints.size(); }
    // The waypoint it drives to.
    size_t next() const { return next_; }

    static const TypeInfo& describe();

private:
    // The speed it may go at for the bend at the next waypoint, km/h.
    float BendSpeed(Vec3 at) const;
    float LeadSpeed(Vec3 at) const;

    size_t next_ = 0;
};

}  // namespace brenko
