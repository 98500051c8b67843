#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A slider; a value set from outside is clamped to its range and runs the
// change bindings when it changes.
class Slider : public Described<Slider> {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    std::vector<std::function<void(float)>> onValueChanged;

    void SetValue(float newValue);
    // Sets the value, kept within min and max, without running the
    // bindings; NaN changes nothing.
    void SetValueWithoutNotify(float newValue);

    static const TypeInfo& describe();
};

}  // namespace brenko
