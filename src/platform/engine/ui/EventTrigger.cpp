#include "platform/engine/ui/EventTrigger.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& EventTrigger::describe() {
    static const TypeInfo info = TypeBuilder<EventTrigger>("EventTrigger").Build();
    return info;
}

}  // namespace brenko
