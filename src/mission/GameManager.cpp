/*
 * Registers the play scene controller's members by expanding the same member list that declares
 * them in the class, so one new entry in that list reaches both places.
 */
#include "mission/GameManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Describe.h"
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
// The variadic part holds a field's initialiser or a method's parameters; only the class
// declaration needs it, so it is dropped here. Undefining both macros after the include lets the
// list be expanded elsewhere with another meaning.
#define BRENKO_FIELD(Type, name, ...) type.Field(#name, &GameManager::name);
#define BRENKO_OP(name, ...) type.Op(#name, &GameManager::name);
#include "mission/GameManagerMembers.h"
#undef BRENKO_FIELD
#undef BRENKO_OP
        return type.Build();
    }();
    return info;
}

}  // namespace brenko
