#include "ads/AdmobAdManager.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "progress/Coins.h"
#include "progress/Keys.h"

namespace brenko {

namespace {
constexpr double kBannerSeconds = 2;

// The stored answer of the kill-or-spare choice.
constexpr int kKilled = 0;
constexpr int kSpared = 1;

constexpr int kVictoryPanel = 0;
constexpr int kFailPanel = 1;

constexpr int kFirstNextRequest = 1;
constexpr int kLaterNextRequests = 2;
}  // namespace

void GameManager::KillOrChip() {
    EndAniamtion[LevelSelection::LevelNo]->SetActive(false);
    ChoicePanel().Apply();
}

void GameManager::kill() { AnswerKillOrChip(kKilled, KillAnim); }

void GameManager::chipp() { AnswerKillOrChip(kSpared, ChipAnim); }

// The answer is stored for the next mission, the choice goes and the
// answer's scene plays.
void GameManager::AnswerKillOrChip(int chip, const Ref<GameObject>& scene) {
    engine().settings().SetInt(keys::Chip, chip);
    ChoicePanel().Inverted().Apply();
    scene->SetActive(true);
}

// A mission can reach its end by more than one way at once (an end scene
// and a death, a cut-scene's end and a late reward); it is won or lost by
// the first and paid once.
void GameManager::complete() {
    if (missionEnded_) return;
    missionEnded_ = true;
    StartSequence(Victory());
}

void GameManager::Fail() {
    if (missionEnded_) return;
    missionEnded_ = true;
    StartSequence(Defeat());
}

void GameManager::ShowResultAds() {
    AdmobAdManager::instance->ShowAdmobInterstitialAd();
    AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
}

Sequence GameManager::Victory() {
    int n = LevelSelection::LevelNo;
    HideCaptions();
    BlackPanel->SetActive(false);
    engine().masterVolume = 0;
    victory->SetActive(true);
    co_await Wait(kBannerSeconds);
    victory->SetActive(false);
    ShowResultAds();
    panel[kVictoryPanel]->SetActive(true);
    lvlNoc[n]->SetActive(true);
    KillAnim->SetActive(false);
    ChipAnim->SetActive(false);
    EndAniamtion[n]->SetActive(false);
    Settings& settings = engine().settings();
    coins::Change(settings, kReward);
    settings.SetInt(keys::UnlockLevel(n), 1);
}

Sequence GameManager::Defeat() {
    engine().masterVolume = 0;
    defeat->SetActive(true);
    co_await Wait(kBannerSeconds);
    defeat->SetActive(false);
    AdmobAdManager::instance->ShowAdmobInterstitialAd();
    panel[kFailPanel]->SetActive(true);
    AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
    lvlNoF[LevelSelection::LevelNo]->SetActive(true);
}

// Next, restart and main menu each replace the scene after the loading
// screen; the first asked is the one that happens.
bool GameManager::StartLeaving() {
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GameManager::next() {
    if (StartLeaving()) StartSequence(nextdelay());
}

// The very first next request goes by the menu, which opens on the garage.
Sequence GameManager::nextdelay() {
    panel[kVictoryPanel]->SetActive(false);
    ShowResultAds();
    loading->SetActive(true);
    co_await Wait(kLoadingSeconds);
    Settings& settings = engine().settings();
    SceneManager& scenes = engine().scenes;
    if (settings.GetInt(keys::First) == kFirstNextRequest) {
        LevelSelection::LevelNo += 1;
        settings.SetInt(keys::First, kLaterNextRequests);
        scenes.LoadScene("MainMenu");
    } else if (size_t(LevelSelection::LevelNo) + 1 < Levels.size()) {
        LevelSelection::LevelNo += 1;
        scenes.LoadScene(scenes.activeBuildIndex());
    } else {
        scenes.LoadScene("MainMenu");
    }
}

void GameManager::doorOpen() { door->SetBool("Gate", true); }

void GameManager::doorClose() { door->SetBool("Gate", false); }

}  // namespace brenko
