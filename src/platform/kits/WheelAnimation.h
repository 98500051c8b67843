#pragma once

#include <vector>

#include "platform/engine/Described.h"
#include "platform/engine/Math.h"

namespace brenko {

class GameObject;

// The city population kit's wheel animation: its wheels roll with the
// distance its object travels, forward or back, measured each frame after
// the frame's moves. `spinDegrees` is the wheels' roll angle.
class WheelAnimation : public Described<WheelAnimation> {
public:
    WheelAnimation() = default;
    WheelAnimation(const WheelAnimation& other) = default;

    std::vector<Ref<GameObject>> wheels;
    float radius = 0.35f;
    float spinDegrees = 0;

    void Start() override;
    void Update() override;

    static const TypeInfo& describe();

private:
    Vec3 lastPosition_;
};

}  // namespace brenko
