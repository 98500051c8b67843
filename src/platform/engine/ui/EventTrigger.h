#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A screen surface that reports pointer drags to its bindings: begin once,
// drag in every frame of the drag, end once.
class EventTrigger : public Described<EventTrigger> {
public:
    std::vector<std::function<void()>> onBeginDrag;
    std::vector<std::function<void()>> onDrag;
    std::vector<std::function<void()>> onEndDrag;

    static const TypeInfo& describe();
};

}  // namespace brenko
