#pragma once

#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

class Rigidbody;

// Scatters its balls when the space key goes down: each gets a horizontal
// push of random direction and speed and a random lift along this object's
// up axis.
class BallControl : public Described<BallControl> {
public:
    std::vector<Ref<Rigidbody>> balls;

    void Update() override;

    static const TypeInfo& describe();

private:
    void Scatter(Rigidbody& ball);
};

}  // namespace brenko
