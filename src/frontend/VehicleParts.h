#pragma once

#include "frontend/Colour.h"

namespace brenko {

class GameObject;

// What a vehicle shows of what was bought for it, found by its parts'
// names, and its paint. Option 0 of the spoilers is none; a plate or rim of
// -1 is none shown.
struct VehicleParts {
    int spoiler = 0;
    int plate = -1;
    int rim[4] = {-1, -1, -1, -1};  // front left, front right, rear left, rear right
    Colour body;

    static VehicleParts Of(const GameObject& car);
    // The colour of rim (or plate) option `option`.
    static Colour RimColour(int option);
};

}  // namespace brenko
