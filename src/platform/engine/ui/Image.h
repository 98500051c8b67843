#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// A picture on a screen overlay, drawn while it is enabled on a shown object.
class Image : public Described<Image> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
