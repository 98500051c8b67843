/*
 * Works out how full the bar is afresh on each read, from the health it refers to.
 */
#include "platform/kits/HealthBar.h"

#include <algorithm>

#include "platform/engine/Describe.h"
#include "platform/kits/Health.h"

namespace brenko {

float HealthBar::fraction() const {
    const Health* shown = health;
    // The negated test also sends a NaN maxValue to 0, before it can reach the division.
    if (!shown || !(shown->maxValue > 0)) return 0;
    return std::clamp(shown->value / shown->maxValue, 0.0f, 1.0f);
}

const TypeInfo& HealthBar::describe() {
    static const TypeInfo info = TypeBuilder<HealthBar>("HealthBar")
        .Field("health", &HealthBar::health)
        .Computed("fraction", [](HealthBar& bar) { return double(bar.fraction()); })
        .Build();
    return info;
}

}  // namespace brenko
