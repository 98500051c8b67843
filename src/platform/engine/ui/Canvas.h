#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// A screen overlay: its elements are drawn while it is enabled on a shown
// object.
class Canvas : public Described<Canvas> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
