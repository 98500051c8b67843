#pragma once

#include "frontend/Colour.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

// A car that a storyboard puts in its picture: no object of the game, only
// drawn, in both views, as the game's cars are, at their size. A wreck has
// its front crumpled and sits askew; one wrapped round a lamp post has the
// post standing in its crumpled nose.
struct StagedCar {
    static constexpr Vec3 kSize{2, 1.5f, 4.5f};
    // How far the nose of a wreck is pushed in, as a share of half its length.
    static constexpr float kDent = 0.72f;

    Vec3 at;                // on the ground
    float yawDegrees = 0;   // the way its nose points: 0 north, 90 east
    Colour paint;
    bool crashed = false;
    bool lampPost = false;  // only a wreck has one

    Quat Turn() const { return Quat::Euler({0, yawDegrees, 0}); }
    // Where the lamp post's foot is: in the dent, just ahead of the metal.
    Vec3 LampPostFoot() const { return at + Turn().Rotate({0, 0, kSize.z / 2 * kDent + 0.15f}); }
};

}  // namespace brenko
