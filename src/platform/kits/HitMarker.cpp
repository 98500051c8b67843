#include "platform/kits/HitMarker.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

namespace {
// A wait's end is met within this much of its clock.
constexpr double kClockSlack = 1e-6;
}  // namespace

void HitMarker::Show(GameObject* hit) {
    shownUntil_ = engine().time.time + kShowSeconds;
    target = hit;
}

bool HitMarker::showing() const { return enabled() && engine().time.time < shownUntil_ - kClockSlack; }

const TypeInfo& HitMarker::describe() {
    static const TypeInfo info = TypeBuilder<HitMarker>("HitMarker")
        .Computed("showing", [](HitMarker& h) { return h.showing(); })
        .Field("target", &HitMarker::target).MayBeEmpty()
        .Build();
    return info;
}

}  // namespace brenko
