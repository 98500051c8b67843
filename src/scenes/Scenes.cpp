#include "scenes/Scenes.h"

#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TypeInfo.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "scenes/StartupScene.h"
#include "startup/Splash.h"

namespace brenko {

void RegisterScenes(SceneManager& scenes) {
    StartupContent startup = StartupContent::Load();
    scenes.Register("Startup", kStartupScene,
                    [startup](Engine& engine) { BuildStartupScene(engine, startup); });
    scenes.Register("MainMenu", kMainMenuScene, [](Engine&) {});
    scenes.Register("GamePlay", kGamePlayScene, [](Engine&) {});
}

void RegisterTypes() {
    for (const TypeInfo* type : {
             &GameObject::describe(), &Component::describe(), &Behaviour::describe(),
             &CanvasGroup::describe(), &Text::describe(), &Button::describe(), &Slider::describe(),
             &InputField::describe(), &AudioSource::describe(),
             &Splash::describe(), &LevelSelection::describe(), &VehicleSelectionN::describe(),
         })
        TypeRegistry::Add(*type);
}

}  // namespace brenko
