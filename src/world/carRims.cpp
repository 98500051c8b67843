/*
 * Describes the rim list under the name "Rim1", built once on first call.
 */
#include "world/carRims.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& carRims::describe() {
    static const TypeInfo info = TypeBuilder<carRims>("carRims").Field("Rim1", &carRims::Rim1).Build();
    return info;
}

}  // namespace brenko
