#include "app/Game.h"

#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "scenes/Scenes.h"
#include "startup/Splash.h"

namespace brenko {

Game::Game(std::unique_ptr<Settings> settings, uint64_t seed) {
    ResetCarriedValues();
    RegisterTypes();
    engine_ = std::make_unique<Engine>(std::move(settings));
    engine_->random.Seed(seed);
    RegisterScenes(engine_->scenes);
}

void Game::ResetCarriedValues() {
    LevelSelection::LevelNo = 0;
    VehicleSelectionN::_index = 0;
    Splash::Device = 0;
}

void Game::StartServices() { started_ = true; }

void Game::Boot() {
    StartServices();
    engine_->LoadSceneNow(*engine_->scenes.Find("Startup"));
}

bool Game::StartOn(const std::string& sceneName) {
    const SceneManager::Scene* scene = engine_->scenes.Find(sceneName);
    if (!scene) return false;
    StartServices();
    engine_->LoadSceneNow(*scene);
    return true;
}

}  // namespace brenko
