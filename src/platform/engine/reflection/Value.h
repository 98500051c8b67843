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

// The text form used in dumps and failure messages: 3, 1.5, true, "text",
// (1 2 3), @Name, none.
std::string FormatValue(const Value& value);

// The object a value names: an object itself or a component's object.
GameObject* ObjectOf(const Value& value);

// Equality as checks see it: numbers compare across int and decimal within
// 1e-4, vectors per axis within 1e-4, objects by identity (a component and
// its object count as the same object).
bool ValuesEqual(const Value& a, const Value& b);

}  // namespace brenko
