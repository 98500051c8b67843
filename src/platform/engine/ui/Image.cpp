/*
 * Describes Image to the engine by name alone, with no fields.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& Image::describe() {
    static const TypeInfo info = TypeBuilder<Image>("Image").Build();
    return info;
}

}  // namespace brenko
