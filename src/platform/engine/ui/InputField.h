#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A text field the player types into; typing runs the change bindings.
class InputField : public Described<InputField> {
public:
    std::string text;
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    void Type(const std::string& typed);

    static const TypeInfo& describe();
};

}  // namespace brenko
