#pragma once

#include "platform/engine/Described.h"

namespace brenko {

// The character kit's hit-marker effect: while enabled, hits on enemies
// are marked on screen.
class HitMarker : public Described<HitMarker> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
