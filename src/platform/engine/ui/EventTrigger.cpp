/*
 * Passes the pointer drag's phase, read once per frame after physics, to the bindings of every
 * live surface that is active and enabled.
 */
#include "platform/engine/ui/EventTrigger.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/ReferenceBoundary.h"

namespace brenko {

void EventTrigger::Awake() { engine().RunEachFrameAfterPhysics(&EventTrigger::DeliverDrag); }

// The drag surfaces shown this frame hear the drag's phase.
void EventTrigger::DeliverDrag(Engine& engine) {
    Input::DragPhase phase = engine.input.dragPhase();
    if (phase == Input::DragPhase::None) return;
    engine.ForEachLive<EventTrigger>([phase](EventTrigger& surface) {
        if (!surface.isActiveAndEnabled()) return;
        auto& bindings = phase == Input::DragPhase::Began  ? surface.onBeginDrag
                         : phase == Input::DragPhase::Ended ? surface.onEndDrag
                                                            : surface.onDrag;
        // Runs a copy, so a binding may add to or clear the surface's list without upsetting the
        // loop.
        auto run = bindings;
        for (auto& binding : run) ReferenceBoundary::Run(surface, binding);
        // The beginning frame counts as a drag frame too; onDrag is copied only now, so it
        // includes what a begin binding just added.
        if (phase == Input::DragPhase::Began)
            for (auto& binding : std::vector(surface.onDrag)) ReferenceBoundary::Run(surface, binding);
    });
}

const TypeInfo& EventTrigger::describe() {
    static const TypeInfo info = TypeBuilder<EventTrigger>("EventTrigger").Build();
    return info;
}

}  // namespace brenko
