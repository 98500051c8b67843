/*
 * Describes the held item as a named field and its switch as a named operation, in type
 * information built once, on first use.
 */
#include "platform/kits/CharacterBrain.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& CharacterBrain::describe() {
    static const TypeInfo info = TypeBuilder<CharacterBrain>("CharacterBrain")
        .Field("rightHandItem", &CharacterBrain::rightHandItem)
        .Op("SwitchRightHandItem", &CharacterBrain::SwitchRightHandItem)
        .Build();
    return info;
}

}  // namespace brenko
