#include "platform/kits/Health.h"

#include <algorithm>

#include "platform/engine/Describe.h"

namespace brenko {

void Health::SetValue(float newValue) {
    value = std::clamp(newValue, 0.0f, maxValue);
    if (value > 0) {
        dead_ = false;
        return;
    }
    if (dead_) return;
    dead_ = true;
    auto bindings = onDeath;
    for (auto& binding : bindings) binding();
}

const TypeInfo& Health::describe() {
    static const TypeInfo info = TypeBuilder<Health>("Health")
        .Computed(
            "value", [](Health& h) { return double(h.value); },
            [](Health& h, const Value& v, std::string& error) {
                float f;
                if (!Codec<float>::Set(f, v, error)) return false;
                h.SetValue(f);
                return true;
            })
        .Field("maxValue", &Health::maxValue)
        .Computed("dead", [](Health& h) { return h.dead(); })
        .Op("Kill", &Health::Kill)
        .Build();
    return info;
}

}  // namespace brenko
