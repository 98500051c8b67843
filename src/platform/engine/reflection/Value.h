#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/engine/maths/Math.h"

namespace brenko {

class GameObject;
class Component;

// A field's value as the runner, the data loader and debug dumps see it.
// `none` is std::monostate; objects and components are held by identity.
using Value = std::variant<std::monostate, bool, int64_t, double, std::string, Vec3,
                           GameObject*, Component*>;

}  // namespace brenko
