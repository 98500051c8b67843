#include "app/game/Game.h"

#include "ads/AdmobAdManager.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/Storyboards.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/CarController.h"
#include "platform/kits/VehicleKitSettings.h"
#include "scenes/AdsContent.h"
#include "scenes/Scenes.h"
#include "scenes/SoundBank.h"
#include "startup/Splash.h"

namespace brenko {

Game::Game(std::unique_ptr<Settings> settings, uint64_t seed, SimulatedAdsSdk::Delivery adsDelivery,
           std::optional<uint64_t> adsChaosSeed) {
    ResetCarriedValues();
    RegisterTypes();
    engine_ = std::make_unique<Engine>(std::move(settings));
    engine_->random.Seed(seed);
    ads_ = std::make_unique<SimulatedAdsSdk>(engine_->mainLoop, adsDelivery, adsChaosSeed);
    engine_->AddDeliverySource([ads = ads_.get(), &time = engine_->time] { ads->Advance(time.realtimeSinceStartup); });
    adsContent_ = std::make_unique<AdsContent>(AdsContent::Load());
    auto sounds = std::make_shared<const SoundsContent>(SoundsContent::Load());
    engine_->audio.SetLibrary(std::make_shared<SoundBank>(sounds));
    RegisterScenes(engine_->scenes, sounds);
    CheckDrawingContent();
}

// What the front end draws from is read when the first picture is drawn;
// reading it now as well makes bad data fail when the app starts, before
// any scene runs.
void Game::CheckDrawingContent() {
    Layout::Load();
    Storyboards::Load(MapLook::Load());
}

Game::~Game() = default;

void Game::ResetCarriedValues() {
    LevelSelection::LevelNo = 0;
    VehicleSelectionN::_index = 0;
    Splash::Device = 0;
    AdmobAdManager::instance = nullptr;
    AdmobAdManager::rewardState.clear();
    VehicleKitSettings::mobileController = VehicleKitSettings::kDefaultMobileController;
    CarController::SetActivePlayerVehicle(nullptr);
}

void Game::StartServices() {
    started_ = true;
    StartAdService();
}

// The ad manager with its no-net panel, and the consent flow: both survive
// every scene load, so each scene finds them. The manager marks its own
// object when it wakes, at the end of the build.
void Game::StartAdService() {
    Engine::BuildScope build(*engine_);
    GameObject* managerObject = engine_->CreateObject("AdmobAdManager");
    AdmobAdManager& manager = managerObject->AddComponent<AdmobAdManager>(*ads_);
    adsContent_->ApplyTo(manager);
    GameObject* panel = engine_->CreateObject("NoNetPanel", managerObject);
    panel->AddComponent<Text>().text = adsContent_->noNetPanelText;
    panel->SetActive(false);
    manager.NoNetPanel = panel;

    GameObject* consent = engine_->CreateObject("GoogleMobileAdsConsentController");
    consent->AddComponent<GoogleMobileAdsConsentController>(*ads_);
    engine_->DontDestroyOnLoad(consent);
}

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
