#pragma once

#include "platform/engine/core/Ref.h"

#include <vector>

namespace brenko {

class GameObject;
class TypeInfo;

// One rim option of a vehicle: its rim objects, one per wheel, always
// switched together.
struct carRims {
    std::vector<Ref<GameObject>> Rim1;

    static const TypeInfo& describe();
};

}  // namespace brenko
