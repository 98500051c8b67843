#include "platform/engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"

namespace brenko {

// NaN (a damaged stored volume, say) is no position on the bar: it leaves
// the value as it was.
void Slider::SetValueWithoutNotify(float newValue) {
    if (std::isnan(newValue)) return;
    value = std::clamp(newValue, minValue, maxValue);
}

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
