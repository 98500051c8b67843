/*
 * Works out a traffic body's speed one time step after another. Drive picks a target speed from
 * the clear lane ahead, or 0 while Held, then moves the stored speed toward it within the
 * acceleration and braking limits.
 */
#include "platform/kits/TrafficDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

void TrafficDriver::Awake() { body_ = GetComponent<Rigidbody>(); }

float TrafficDriver::Drive(float seconds, float clearMetres) {
    float room = std::max(clearMetres - stopMetres, 0.0f);
    // The highest speed that braking can bring to 0 within the room left: 6 m clear less 3 m
    // leaves 3, and sqrt(2 * 6 * 3) gives 6 m/s, under the cruise speed of 8.
    float target = Held() ? 0 : std::min(cruiseSpeed, std::sqrt(2 * braking * room));
    // Held, it brakes as gently as it speeds up.
    float slowing = Held() ? acceleration : braking;
    speed = std::clamp(target, speed - slowing * seconds, speed + acceleration * seconds);
    return speed;
}

bool TrafficDriver::Held() const {
    Rigidbody* body = body_;
    return body && body->isKinematic;
}

const TypeInfo& TrafficDriver::describe() {
    static const TypeInfo info = TypeBuilder<TrafficDriver>("TrafficDriver")
        .Field("cruiseSpeed", &TrafficDriver::cruiseSpeed)
        .Field("acceleration", &TrafficDriver::acceleration)
        .Field("braking", &TrafficDriver::braking)
        .Field("lookAheadMetres", &TrafficDriver::lookAheadMetres)
        .Field("stopMetres", &TrafficDriver::stopMetres)
        .Field("speed", &TrafficDriver::speed)
        .Build();
    return info;
}

}  // namespace brenko
