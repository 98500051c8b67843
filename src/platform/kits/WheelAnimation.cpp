/*
 * Turns distance driven into wheel rotation. Roll adds the distance to spinDegrees, rounds that
 * angle to one of a fixed set of steps, and copies the step's ready-made rotation to the wheels
 * only when the step has changed.
 */
#include "platform/kits/WheelAnimation.h"

#include <array>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

namespace {

// A roll about the axle (x) for each step, worked out once.
const std::array<Quat, WheelAnimation::kSteps>& RollSteps() {
    static const std::array<Quat, WheelAnimation::kSteps> steps = [] {
        std::array<Quat, WheelAnimation::kSteps> rolls;
        for (int i = 0; i < WheelAnimation::kSteps; ++i) {
            // A quaternion takes half the angle: step 16 is 90 degrees, so cosine and sine are
            // taken of 45.
            float half = float(i) * WheelAnimation::kStepDegrees / kDegreesPerRadian * 0.5f;
            rolls[size_t(i)] = Quat{std::cos(half), std::sin(half), 0, 0};
        }
        return rolls;
    }();
    return steps;
}

// A frame's roll is far less than a turn: one subtraction brings it back.
float WithinATurn(float degrees) {
    if (degrees >= 360) degrees -= 360;
    else if (degrees < 0) degrees += 360;
    if (degrees >= 0 && degrees < 360) return degrees;
    // Reached by rolls of more than a turn, and when a tiny negative angle plus 360 rounds to
    // exactly 360.
    degrees -= 360 * std::floor(degrees / 360);
    return degrees < 360 ? degrees : 0;
}
}  // namespace

void WheelAnimation::Roll(float metres) {
    if (metres == 0 || radius <= 0) return;
    spinDegrees = WithinATurn(spinDegrees + metres / radius * kDegreesPerRadian);
    // Rounds to the nearest step; the modulo takes 358 degrees, which rounds to step 64, back to
    // step 0.
    int step = int(spinDegrees / kStepDegrees + 0.5f) % kSteps;
    // shownStep_ starts at -1, which no step equals, so the first roll sets the wheels.
    if (step == shownStep_) return;
    shownStep_ = step;
    const Quat& roll = RollSteps()[size_t(step)];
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
