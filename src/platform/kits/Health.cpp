/*
 * Keeps health within 0 and maxValue and runs the death bindings once per fall to 0; a value above
 * 0 arms them again.
 */
#include "platform/kits/Health.h"

#include <algorithm>

#include "platform/engine/core/Describe.h"

namespace brenko {

void Health::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, maxValue);
    if (value > 0) {
        dead_ = false;
        return;
    }
    if (dead_) return;
    dead_ = true;
    // Runs a copy, so a binding that changes onDeath cannot invalidate this loop.
    auto bindings = onDeath;
    for (auto& binding : bindings) binding();
}

const TypeInfo& Health::describe() {
    static const TypeInfo info = TypeBuilder<Health>("Health")
        .Property<float>("value", [](Health& h) { return h.value; }, [](Health& h, float v) { h.SetValue(v); })
        .Field("maxValue", &Health::maxValue)
        .Computed("dead", [](Health& h) { return h.dead(); })
        .Op("Kill", &Health::Kill)
        .Build();
    return info;
}

}  // namespace brenko
