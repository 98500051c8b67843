#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A screen surface that reports pointer drags to its bindings: begin once,
// drag in every frame of the drag, end once. The drags reach the surfaces
// after the physics step, before Start and Update.
class EventTrigger : public Described<EventTrigger> {
public:
    std::vector<std::function<void()>> onBeginDrag;
    std::vector<std::function<void()>> onDrag;
    std::vector<std::function<void()>> onEndDrag;

    void Awake() override;

    static const TypeInfo& describe();

private:
    static void DeliverDrag(Engine& engine);
};

}  // namespace brenko
