/*
 * Describes CanvasGroup by pairing field names with member pointers.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& CanvasGroup::describe() {
    // Built once, on the first call; later calls return the same object.
    static const TypeInfo info = TypeBuilder<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Build();
    return info;
}

}  // namespace brenko
