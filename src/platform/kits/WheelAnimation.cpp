#include "platform/kits/WheelAnimation.h"

#include <cmath>

#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"

namespace brenko {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}

// Measured in the parent's frame, which turns but does not stretch the
// distance: no walk up the hierarchy each frame.
void WheelAnimation::Start() { lastPosition_ = transform().localPosition; }

void WheelAnimation::Update() {
    const Transform& t = transform();
    Vec3 moved = t.localPosition - lastPosition_;
    lastPosition_ = t.localPosition;
    if (moved.x == 0 && moved.y == 0 && moved.z == 0) return;
    Vec3 forward = t.localRotation.Rotate({0, 0, 1});
    float along = moved.x * forward.x + moved.y * forward.y + moved.z * forward.z;
    spinDegrees = std::fmod(spinDegrees + along / radius * kDegreesPerRadian, 360.0f);
    // A roll about the axle (x): one sine and cosine, not a full Euler turn.
    float half = spinDegrees / kDegreesPerRadian * 0.5f;
    Quat roll{std::cos(half), std::sin(half), 0, 0};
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
