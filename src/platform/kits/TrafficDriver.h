#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The city population kit's traffic driver: the speed a traffic body keeps.
// It speeds up to its cruise speed at `acceleration`; it slows for what
// stands in its lane ahead, never faster than it could stop at `braking`
// `stopMetres` short of it, and drives on once the way is clear; and it
// brakes to a stop at `acceleration` while its body is held (its own rigid
// body kinematic: something the player brings is touching it). Game time;
// main thread.
class Rigidbody;

class TrafficDriver : public Described<TrafficDriver> {
public:
    TrafficDriver() = default;
    TrafficDriver(const TrafficDriver& other) = default;

    float cruiseSpeed = 8;   // metres per second
    float acceleration = 4;  // metres per second, per second
    float braking = 6;       // metres per second, per second
    // How far ahead along its lane it looks, and how far short of what
    // stands there it stops.
    float lookAheadMetres = 14;
    float stopMetres = 3;
    float speed = 0;

    void Awake() override;
    // The speed after `seconds` more of driving, with the lane clear for
    // `clearMetres` ahead of its front.
    float Drive(float seconds, float clearMetres);

    static const TypeInfo& describe();

private:
    bool Held() const;

    Ref<Rigidbody> body_;
};

}  // namespace brenko
