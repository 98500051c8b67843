/*
 * Handles the player's stops in a mission: the pause, leaving by restart or main menu, and the
 * rewarded health refill. Restart and main menu both pass StartLeaving first; then a sequence
 * shows the loading screen, waits and loads a scene. The refill starts in heath, goes on in
 * heathfuill as the ad's reward and ends in fillHealth. Pause and resume share pauseHidStage_, so
 * they work as a pair.
 */
#include "ads/AdmobAdManager.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Image.h"
#include "platform/kits/Health.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr int kPausePanel = 2;
constexpr double kRefillSeconds = 0.5;
constexpr float kFullHealth = 1000;
// The refill button's look once the ad is watched.
constexpr size_t kRefilledImage = 1;
}  // namespace

void GameManager::Pause() {
    AdmobAdManager::instance->ShowAdmobInterstitialAd();
    AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
    SetParkingDrag(PlayerCar::kHeldDrag);
    panel[kPausePanel]->SetActive(true);
    GameObject* stage = Levels[LevelSelection::LevelNo];
    // The stage can already be off, as the choice mission's is in the spare variant, and resume
    // must not switch it on then. A second Pause also stops here and keeps the flag.
    if (!stage->activeSelf()) return;
    stage->SetActive(false);
    pauseHidStage_ = true;
}

void GameManager::resume() {
    AdmobAdManager::instance->HideAdmobBottomLeftBanner();
    SetParkingDrag(PlayerCar::kDrivingDrag);
    panel[kPausePanel]->SetActive(false);
    if (!pauseHidStage_) return;
    pauseHidStage_ = false;
    Levels[LevelSelection::LevelNo]->SetActive(true);
}

bool GameManager::FightsHeld() const {
    // A panel counts while its parents are active too, so one left on under a hidden parent holds
    // nothing.
    if (panel[kPausePanel]->activeInHierarchy() || loading->activeInHierarchy()) return true;
    if (AdmobAdManager::instance->FullScreenAdOnScreen()) return true;
    bool cutScenePlays = false;
    engine().ForEachLive<CutScene>([&](CutScene& scene) {
        if (scene.playing()) cutScenePlays = true;
    });
    return cutScenePlays;
}

void GameManager::ShowLoading() {
    loading->SetActive(true);
    AdmobAdManager::instance->ShowAdmobInterstitialAd();
    AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
}

void GameManager::restart() {
    if (StartLeaving()) StartSequence(restartDelay());
}

// The carried values are left as they are: the same mission starts again.
Sequence GameManager::restartDelay() {
    ShowLoading();
    co_await Wait(kLoadingSeconds);
    engine().scenes.LoadScene(engine().scenes.activeBuildIndex());
}

void GameManager::mainMenu() {
    if (StartLeaving()) StartSequence(mainMenuDelay());
}

Sequence GameManager::mainMenuDelay() {
    // Undoes the 0 that Victory or Defeat may have set.
    engine().masterVolume = 1;
    ShowLoading();
    co_await Wait(kLoadingSeconds);
    engine().scenes.LoadScene("MainMenu");
}

void GameManager::heath() {
    AdmobAdManager::instance->Show_RewardedVideoAd_RewardedIntersitialAd(CallWhileLive(this, &GameManager::heathfuill));
}

void GameManager::heathfuill() { StartSequence(fillHealth()); }

Sequence GameManager::fillHealth() {
    HealthButton->GetComponent<Animator>()->SetEnabled(false);
    std::vector<Component*> images = HealthButton->GetComponentsInChildren(Image::describe());
    // The index is 1, so at least two images must be found; with fewer, no image is switched on.
    if (images.size() > kRefilledImage) static_cast<Image*>(images[kRefilledImage])->SetEnabled(true);
    co_await Wait(kRefillSeconds);
    // A refill paid before his death does not bring him back.
    if (Health* health = Brenko->GetComponent<Health>(); !health->dead()) health->SetValue(kFullHealth);
    // Above 400 health Update leaves the button alone, so it has to be hidden here.
    HealthButton->SetActive(false);
}

void GameManager::hideInstruction() {
    for (GameObject* popup : Instructions) popup->SetActive(false);
}

}  // namespace brenko
