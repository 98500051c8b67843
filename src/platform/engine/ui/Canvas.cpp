/*
 * Describes Canvas under its name with no fields, built on first use.
 */
#include "platform/engine/ui/Canvas.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& Canvas::describe() {
    static const TypeInfo info = TypeBuilder<Canvas>("Canvas").Build();
    return info;
}

}  // namespace brenko
