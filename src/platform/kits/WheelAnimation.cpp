#include "platform/kits/WheelAnimation.h"

#include <cmath>

#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"

namespace brenko {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

void WheelAnimation::Start() { lastPosition_ = transform().position(); }

void WheelAnimation::Update() {
    Pose pose = transform().WorldPose();
    Vec3 moved = pose.position - lastPosition_;
    lastPosition_ = pose.position;
    if (moved.x == 0 && moved.y == 0 && moved.z == 0) return;
    Vec3 forward = pose.rotation.Rotate({0, 0, 1});
    float along = moved.x * forward.x + moved.y * forward.y + moved.z * forward.z;
    spinDegrees = std::fmod(spinDegrees + along / radius * kDegreesPerRadian, 360.0f);
    Quat roll = Quat::Euler({spinDegrees, 0, 0});
    for (GameObject* wheel : wheels)
        if (wheel) wheel->transform.localRotation = roll;
}

const TypeInfo& WheelAnimation::describe() {
    static const TypeInfo info = TypeBuilder<WheelAnimation>("WheelAnimation")
        .Field("wheels", &WheelAnimation::wheels)
        .Field("radius", &WheelAnimation::radius)
        .Field("spinDegrees", &WheelAnimation::spinDegrees)
        .Build();
    return info;
}

}  // namespace brenko
