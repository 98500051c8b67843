#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// The city population kit's wheel animation: its wheels roll by the
// distance its traffic mover drives, forward or back. `spinDegrees` is the
// roll angle; the wheels show it in fixed steps of `kStepDegrees`, turned
// only when the step changes.
class WheelAnimation : public Described<WheelAnimation> {
public:
    WheelAnimation() = default;
    WheelAnimation(const WheelAnimation& other) = default;

    static constexpr int kSteps = 64;
    static constexpr float kStepDegrees = 360.0f / kSteps;

    std::vector<Ref<GameObject>> wheels;
    float radius = 0.35f;
    float spinDegrees = 0;

    void Roll(float metres);

    static const TypeInfo& describe();

private:
    int shownStep_ = -1;
};

}  // namespace brenko
