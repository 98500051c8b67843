/*
 * Ties the game's three scenes to the SceneManager and fills the type registry. RegisterScenes
 * loads a scene's designer data first, then registers two callbacks: one builds the scene from a
 * captured copy of that data, the other passes the engine to CheckBuiltScene, which throws if
 * needed references were left unset. Bad data therefore shows at registration, while a forgotten
 * reference shows only once that scene has been built. RegisterTypes stands apart from the scenes
 * and hands the described types to TypeRegistry one by one.
 */
#include "scenes/Scenes.h"

#include "ads/AdmobAdManager.h"
#include "content/ContentError.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "menu/MainMenu.h"
#include "menu/ProfileSelection.h"
#include "mission/GameManager.h"
#include "mission/MissionGuide.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/UnsetReferences.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/reflection/TypeInfo.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarEngineSound.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/CharacterWalker.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/HudNavigationSystem.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/kits/RouteDriver.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/VehicleKitSettings.h"
#include "platform/kits/Weapon.h"
#include "platform/kits/WaypointMover.h"
#include "platform/kits/WheelAnimation.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/StartupScene.h"
#include "startup/Splash.h"
#include "world/BallControl.h"
#include "world/DriverIk.h"
#include "world/IkManager.h"
#include "world/MouseOrbitScript.h"
#include "world/ObjectDestroyer.h"
#include "world/PlayerCar.h"
#include "world/TpsPlayer.h"
#include "world/Traffic.h"

namespace brenko {

void RegisterScenes(SceneManager& scenes, std::shared_ptr<const SoundsContent> sounds) {
    StartupContent startup = StartupContent::Load();
    // The builder can run after this function has returned, so it captures the content by value; a
    // reference to the local `startup` would dangle by then.
    scenes.Register("Startup", kStartupScene, [startup](Engine& engine) { BuildStartupScene(engine, startup); },
                    [](Engine& engine) { CheckBuiltScene(engine, "Startup"); });
    // Loads alternate with registrations, so if this one throws, "Startup" has already been
    // registered; the error has to end the start of the app, not be caught and passed over.
    MainMenuContent menu = MainMenuContent::Load();
    scenes.Register("MainMenu", kMainMenuScene, [menu](Engine& engine) { BuildMainMenuScene(engine, menu); },
                    [](Engine& engine) { CheckBuiltScene(engine, "MainMenu"); });
    GamePlayContent play = GamePlayContent::Load();
    // `play` is copied into the builder but `sounds` is shared: the captured shared_ptr keeps the
    // sound data alive for as long as the builder exists. It is dereferenced when the scene is
    // built, so the caller must pass a non-null pointer.
    scenes.Register("GamePlay", kGamePlayScene,
                    [play, sounds](Engine& engine) { BuildGamePlayScene(engine, play, *sounds); },
                    [](Engine& engine) { CheckBuiltScene(engine, "GamePlay"); });
}

void CheckBuiltScene(const Engine& engine, const std::string& scene) {
    std::vector<std::string> unset = UnsetReferences::In(engine);
    if (unset.empty()) return;
    std::string fields;
    // Gathers the fields into one message, so that the whole list is seen at once instead of one
    // field per run: two fields "a" and "b" give "a; b", with no separator before the first.
    for (const std::string& field : unset) fields += (fields.empty() ? "" : "; ") + field;
    throw ContentError("the " + scene + " scene built from content leaves references the game needs unset: " + fields);
}

void RegisterTypes() {
    // The list holds the addresses of the descriptors that describe() returns by reference, so no
    // TypeInfo is copied while looping. It is kept by hand: a new type with a describe() is
    // registered here only once it has an entry of its own, and its header must be included above
    // for the class to be complete.
    for (const TypeInfo* type : {
             &GameObject::describe(), &Component::describe(), &Behaviour::describe(),
             &CanvasGroup::describe(), &Text::describe(), &Button::describe(), &Slider::describe(),
             &InputField::describe(), &Canvas::describe(), &EventTrigger::describe(), &AudioSource::describe(),
             &AudioListener::describe(), &Camera::describe(), &Animator::describe(), &CutScene::describe(),
             &Rigidbody::describe(), &Collider::describe(), &BoxCollider::describe(), &SphereCollider::describe(),
             &CapsuleCollider::describe(),
             &CarController::describe(), &CarCamera::describe(), &Health::describe(), &CharacterBrain::describe(),
             &CharacterWalker::describe(),
             &CameraController::describe(), &HitMarker::describe(), &Weapon::describe(), &EnemyAI::describe(),
             &HudNavigationSystem::describe(),
             &MiniMapRoute::describe(), &RouteDriver::describe(), &MeshRenderer::describe(),
             &CarPath::describe(), &PathFollower::describe(), &TrafficDriver::describe(),
             &TrafficMover::describe(), &WheelAnimation::describe(), &Traffic::describe(),
             &CarEngineSound::describe(),
             &ObjectDestroyer::describe(), &DriverIk::describe(), &IkManager::describe(),
             &Splash::describe(), &LevelSelection::describe(), &VehicleSelectionN::describe(),
             &AdmobAdManager::describe(), &GoogleMobileAdsConsentController::describe(),
             &MainMenu::describe(), &ProfileSelection::describe(), &VehicleKitSettings::describe(),
             &GameManager::describe(), &MissionGuide::describe(), &PlayerCar::describe(), &BallControl::describe(), &MouseOrbitScript::describe(),
             &Image::describe(), &WaypointMover::describe(), &TpsPlayer::describe(),
         })
        TypeRegistry::Add(*type);
}

}  // namespace brenko
