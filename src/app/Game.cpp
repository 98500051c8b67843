/*
 * Assembles one run of the app and starts it. The constructor only prepares: it resets static
 * values, builds the engine and the simulated ads SDK on its main loop, reads the ad settings and
 * registers the scenes. Boot and StartOn then both go through StartServices before they load a
 * scene, so the ad manager and the consent controller exist when the scene's objects are made.
 * AdsContent carries the settings from the data file to the manager.
 */
#include "app/Game.h"

#include <vector>

#include "ads/AdmobAdManager.h"
#include "ads/GoogleMobileAdsConsentController.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/VehicleKitSettings.h"
#include "scenes/Content.h"
#include "scenes/Scenes.h"
#include "startup/Splash.h"

namespace brenko {

// The ad manager's editor values as the designer ships them
// (content/ads.json).
struct AdsContent {
    bool ShowTestAds = false;
    bool showLoadingAdsPanel = false;
    bool stopShowingAds = false;
    std::string interstitialAdID;
    std::string RewardeInterstitialAdID;
    bool wantToShowRewardedInterstitialAd = false;
    std::string rewardedVideoID;
    bool wantToShowVideoAd = false;
    std::string appOpenAdID;
    bool showAppOpenAd = false;
    std::vector<std::string> admobBannerIds;
    // Not copied by ApplyTo; StartAdService writes it to the panel's Text.
    std::string noNetPanelText;

    // Throws ContentError naming the file and entry when the data is unusable.
    static AdsContent Load() {
        Content file = Content::Load("ads.json");
        ContentEntry manager = file.root()["adManager"];
        AdsContent content;
        content.ShowTestAds = manager.Bool("ShowTestAds");
        content.showLoadingAdsPanel = manager.Bool("showLoadingAdsPanel");
        content.stopShowingAds = manager.Bool("stopShowingAds");
        content.interstitialAdID = manager.String("interstitialAdID");
        content.RewardeInterstitialAdID = manager.String("RewardeInterstitialAdID");
        content.wantToShowRewardedInterstitialAd = manager.Bool("wantToShowRewardedInterstitialAd");
        content.rewardedVideoID = manager.String("rewardedVideoID");
        content.wantToShowVideoAd = manager.Bool("wantToShowVideoAd");
        content.appOpenAdID = manager.String("appOpenAdID");
        content.showAppOpenAd = manager.Bool("showAppOpenAd");
        // The file's order is kept, and it is the order in which the manager's NextBannerId hands
        // the ids out.
        for (const ContentEntry& banner : manager.List("admobBannerIds"))
            content.admobBannerIds.push_back(banner.String("id"));
        content.noNetPanelText = manager["noNetPanel"].String("text");
        return content;
    }

    // Copies the values, so the manager does not depend on this object afterwards. A new setting
    // needs a field, a line in Load and a line here.
    void ApplyTo(AdmobAdManager& manager) const {
        manager.ShowTestAds = ShowTestAds;
        manager.showLoadingAdsPanel = showLoadingAdsPanel;
        manager.stopShowingAds = stopShowingAds;
        manager.interstitialAdID = interstitialAdID;
        manager.RewardeInterstitialAdID = RewardeInterstitialAdID;
        manager.wantToShowRewardedInterstitialAd = wantToShowRewardedInterstitialAd;
        manager.rewardedVideoID = rewardedVideoID;
        manager.wantToShowVideoAd = wantToShowVideoAd;
        manager.appOpenAdID = appOpenAdID;
        manager.showAppOpenAd = showAppOpenAd;
        manager.admobBannerIds = admobBannerIds;
    }
};

Game::Game(std::unique_ptr<Settings> settings, uint64_t seed, SimulatedAdsSdk::Delivery adsDelivery,
           std::optional<uint64_t> adsChaosSeed) {
    // These are static members, so without the reset a second Game in the same process would start
    // with the level, vehicle and reward state of the first.
    ResetCarriedValues();
    RegisterTypes();
    engine_ = std::make_unique<Engine>(std::move(settings));
    engine_->random.Seed(seed);
    ads_ = std::make_unique<SimulatedAdsSdk>(engine_->mainLoop, adsDelivery, adsChaosSeed);
    // The SDK is advanced by real time, so its answers keep coming while an ad has the time scale
    // frozen. The source holds a raw pointer to the SDK and a reference to the engine's clock,
    // both owned by this Game.
    engine_->AddDeliverySource([ads = ads_.get(), &time = engine_->time] { ads->Advance(time.realtimeSinceStartup); });
    // Read during construction, so unusable data throws before any service or scene has started.
    adsContent_ = std::make_unique<AdsContent>(AdsContent::Load());
    RegisterScenes(engine_->scenes);
}

// Defined here because destroying the unique_ptr to AdsContent needs the complete type, which only
// this file has.
Game::~Game() = default;

// A static that outlives a scene load and should not outlive a run belongs in this list.
void Game::ResetCarriedValues() {
    LevelSelection::LevelNo = 0;
    VehicleSelectionN::_index = 0;
    Splash::Device = 0;
    AdmobAdManager::instance = nullptr;
    AdmobAdManager::rewardState.clear();
    VehicleKitSettings::mobileController = VehicleKitSettings::kDefaultMobileController;
}

void Game::StartServices() {
    started_ = true;
    StartAdService();
}

// The ad manager with its no-net panel, and the consent flow: both survive
// every scene load, so each scene finds them. The manager marks its own
// object when it wakes, at the end of the build.
void Game::StartAdService() {
    // Objects made in this scope wake when it ends, so the manager wakes with its settings and
    // NoNetPanel already in place.
    Engine::BuildScope build(*engine_);
    GameObject* managerObject = engine_->CreateObject("AdmobAdManager");
    AdmobAdManager& manager = managerObject->AddComponent<AdmobAdManager>(*ads_);
    adsContent_->ApplyTo(manager);
    GameObject* panel = engine_->CreateObject("NoNetPanel", managerObject);
    panel->AddComponent<Text>().text = adsContent_->noNetPanelText;
    // Starts hidden; the manager's NoNetPanelDely shows it for two seconds at a time.
    panel->SetActive(false);
    manager.NoNetPanel = panel;

    GameObject* consent = engine_->CreateObject("GoogleMobileAdsConsentController");
    consent->AddComponent<GoogleMobileAdsConsentController>(*ads_);
    // Marked here because the consent controller, unlike the manager, does not mark its own
    // object.
    engine_->DontDestroyOnLoad(consent);
}

void Game::Boot() {
    StartServices();
    // Relies on RegisterScenes having added a scene of this name.
    engine_->LoadSceneNow(*engine_->scenes.Find("Startup"));
}

bool Game::StartOn(const std::string& sceneName) {
    const SceneManager::Scene* scene = engine_->scenes.Find(sceneName);
    // The lookup comes before StartServices, so an unknown name leaves the Game unstarted and
    // started() still false.
    if (!scene) return false;
    StartServices();
    engine_->LoadSceneNow(*scene);
    return true;
}

}  // namespace brenko
