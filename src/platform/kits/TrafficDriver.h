#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The city population kit's traffic driver: the speed a traffic body keeps.
// It speeds up to its cruise speed and brakes to a stop while its body is
// held (its own rigid body kinematic: something the player brings is
// touching it), at `acceleration` either way. Game time; main thread.
class Rigidbody;

class TrafficDriver : public Described<TrafficDriver> {
public:
    TrafficDriver() = default;
    TrafficDriver(const TrafficDriver& other) = default;

    float cruiseSpeed = 8;   // metres per second
    float acceleration = 4;  // metres per second, per second
    float speed = 0;

    void Awake() override;
    // The speed after `seconds` more of driving.
    float Drive(float seconds);

    static const TypeInfo& describe();

private:
    bool Held() const;

    Ref<Rigidbody> body_;
};

}  // namespace brenko
