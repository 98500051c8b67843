#pragma once

#include "platform/engine/Described.h"

namespace brenko {

class Health;

// The character kit's HUD bar: on the screen while its object is shown, it
// reads `health`'s value against its most. It keeps no state of its own.
class HealthBar : public Described<HealthBar, Component> {
public:
    Ref<Health> health;

    // From 0 (dead, or no health to show) to 1 (full).
    float fraction() const;

    static const TypeInfo& describe();
};

}  // namespace brenko
