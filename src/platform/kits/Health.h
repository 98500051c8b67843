#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// The character kit's health. When it reaches 0 the character dies once:
// its death-event bindings run, in the order they were bound.
class Health : public Described<Health> {
public:
    float value = 1000;
    float maxValue = 1000;
    std::vector<std::function<void()>> onDeath;

    void SetValue(float newValue);
    void TakeDamage(float amount) { SetValue(value - amount); }
    void Kill() { SetValue(0); }
    bool dead() const { return dead_; }

    static const TypeInfo& describe();

private:
    bool dead_ = false;
};

}  // namespace brenko
