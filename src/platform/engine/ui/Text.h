#pragma once

#include <string>

#include "platform/engine/core/Described.h"

namespace brenko {

// A text label on screen.
class Text : public Described<Text> {
public:
    std::string text;

    static const TypeInfo& describe();
};

}  // namespace brenko
