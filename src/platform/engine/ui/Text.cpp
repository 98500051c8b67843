/*
 * Describes Text and its one field, building the description once, on first use.
 */
#include "platform/engine/ui/Text.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& Text::describe() {
    static const TypeInfo info = TypeBuilder<Text>("Text").Field("text", &Text::text).Build();
    return info;
}

}  // namespace brenko
