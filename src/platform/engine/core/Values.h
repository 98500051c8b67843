#pragma once

#include <string>

#include "platform/engine/reflection/Value.h"

namespace brenko {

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
