#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A text field the player types into; typing runs the change bindings.
// A field with a characterLimit keeps at most that many characters (UTF-8
// characters, not bytes) of what is typed; 0 is no limit.
class InputField : public Described<InputField> {
public:
    std::string text;
    int characterLimit = 0;
    std::vector<std::function<void(const std::string&)>> onValueChanged;

    void Type(const std::string& typed);
    // `typed` cut at the field's limit.
    std::string Capped(const std::string& typed) const;

    static const TypeInfo& describe();
};

}  // namespace brenko
