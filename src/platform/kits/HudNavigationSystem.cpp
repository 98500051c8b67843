/*
 * Describes the HUD component to the type system by name, with its one camera reference, which may
 * be left empty.
 */
#include "platform/kits/HudNavigationSystem.h"

#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& HudNavigationSystem::describe() {
    static const TypeInfo info = TypeBuilder<HudNavigationSystem>("HudNavigationSystem")
        .Field("PlayerCamera", &HudNavigationSystem::PlayerCamera).MayBeEmpty()
        .Build();
    return info;
}

}  // namespace brenko
