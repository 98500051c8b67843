#include "platform/engine/ui/Slider.h"

#include <algorithm>

#include "platform/engine/Describe.h"

namespace brenko {

void Slider::SetValueWithoutNotify(float newValue) { value = std::clamp(newValue, minValue, maxValue); }

void Slider::SetValue(float newValue) {
    float before = value;
    SetValueWithoutNotify(newValue);
    if (value == before) return;
    auto bindings = onValueChanged;
    for (auto& binding : bindings) binding(value);
}

const TypeInfo& Slider::describe() {
    static const TypeInfo info = TypeBuilder<Slider>("Slider")
        .Computed(
            "value", [](Slider& s) { return double(s.value); },
            [](Slider& s, const Value& v, std::string& error) {
                float f;
                if (!Codec<float>::Set(f, v, error)) return false;
                s.SetValue(f);
                return true;
            })
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Build();
    return info;
}

}  // namespace brenko
