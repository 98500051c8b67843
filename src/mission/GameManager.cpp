/*
 * Builds the type description of GameManager, which registers its fields and operations by name.
 * The member list is kept in GameManagerMembers.h and included inside the function body, where two
 * macros turn its entries into registration calls.
 */
#include "mission/GameManager.h"

#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Slider.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/HudNavigationSystem.h"
#include "platform/kits/MiniMapRoute.h"
#include "world/PlayerCar.h"
#include "world/Traffic.h"

namespace brenko {

const TypeInfo& GameManager::describe() {
    static const TypeInfo info = [] {
        TypeBuilder<GameManager> type("GameManager");
        type.Static("Instance", &GameManager::Instance);
// An entry naming City becomes type.Field("City", &GameManager::City), so the name must match the
// member's spelling exactly; the entry's other arguments are dropped.
#define BRENKO_FIELD(Type, name, ...) type.Field(#name, &GameManager::name);
#define BRENKO_OP(name, ...) type.Op(#name, &GameManager::name);
#include "mission/GameManagerMembers.h"
#undef BRENKO_FIELD
#undef BRENKO_OP
        // Set by the controller itself as a mission starts (none when it
        // cannot), or by a traffic take-over.
        for (const char* name : {"playerCs", "currentPlayer", "PlayerRb", "playerRcc", "trafficCar"})
            type.MayBeEmpty(name);
        return type.Build();
    }();
    return info;
}

}  // namespace brenko
