/*
 * Describes the kit's camera reference to the engine's type system, which lets it stay empty.
 */
#include "platform/kits/HudNavigationSystem.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& HudNavigationSystem::describe() {
    static const TypeInfo info = TypeBuilder<HudNavigationSystem>("HudNavigationSystem")
        .Field("PlayerCamera", &HudNavigationSystem::PlayerCamera).MayBeEmpty()
        .Build();
    return info;
}

}  // namespace brenko
