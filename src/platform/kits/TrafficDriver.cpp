#include "platform/kits/TrafficDriver.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

void TrafficDriver::Awake() { body_ = GetComponent<Rigidbody>(); }

float TrafficDriver::Drive(float seconds) {
    float target = Held() ? 0 : cruiseSpeed;
    float step = acceleration * seconds;
    speed = std::clamp(target, speed - step, speed + step);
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
        .Field("speed", &TrafficDriver::speed)
        .Build();
    return info;
}

}  // namespace brenko
