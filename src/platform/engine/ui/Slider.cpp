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
        .Property<float>("value", [](Slider& s) { return s.value; }, [](Slider& s, float v) { s.SetValue(v); })
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Build();
    return info;
}

}  // namespace brenko
