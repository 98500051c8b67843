/*
 * Releases the level buttons that the settings mark as unlocked and carries the chosen level into
 * the play scene. Start resets engine-wide state before reading the unlock flags. LevelSelect
 * keeps the number in a static, which outlives the scene change, then starts the sequence that
 * ends in the load.
 */
#include "menu/LevelSelection.h"

#include "ads/AdmobAdManager.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"

namespace brenko {

int LevelSelection::LevelNo = 0;

namespace {
constexpr double kLoadAfterSeconds = 5;
constexpr int kNeverSleep = -1;
}  // namespace

void LevelSelection::Start() {
    engine().time.timeScale = 1;
    engine().device.targetFrameRate = 0;
    engine().device.sleepTimeout = kNeverSleep;
    UnlockLevels();
}

// Only releases: a button that is not unlocked keeps the state the scene
// gave it.
void LevelSelection::UnlockLevels() {
    for (size_t i = 0; i < UnLockbtn.size(); ++i) {
        // Only a stored 1 releases entry i. The index is shared, so Lockbtn needs at least as many
        // entries as UnLockbtn, in the same order.
        if (engine().settings().GetInt(keys::UnlockLevel(int(i))) != 1) continue;
        UnLockbtn[i]->GetComponent<Button>()->interactable = true;
        Lockbtn[i]->SetActive(false);
    }
}

void LevelSelection::LevelSelect(int No) {
    LevelNo = No;
    LevelPanel->SetActive(false);
    LoadingPanel->SetActive(true);
    StartSequence(delay());
}

Sequence LevelSelection::delay() {
    // Both ads are requested before the wait, so the five seconds of loading panel cover them; the
    // scene changes only after the sequence resumes.
    AdmobAdManager::instance->ShowAdmobInterstitialAd();
    AdmobAdManager::instance->ShowAdMobRectangleBannerBottomLeft();
    co_await Wait(kLoadAfterSeconds);
    engine().scenes.LoadScene("GamePlay");
}

const TypeInfo& LevelSelection::describe() {
    static const TypeInfo info = TypeBuilder<LevelSelection>("LevelSelection")
        .Field("Lockbtn", &LevelSelection::Lockbtn)
        .Field("UnLockbtn", &LevelSelection::UnLockbtn)
        .Field("LevelPanel", &LevelSelection::LevelPanel)
        .Field("LoadingPanel", &LevelSelection::LoadingPanel)
        .Field("TotalCoins", &LevelSelection::TotalCoins)
        .Static("LevelNo", &LevelSelection::LevelNo)
        .Op("UnlockLevels", &LevelSelection::UnlockLevels)
        .Op("LevelSelect", &LevelSelection::LevelSelect)
        .Build();
    return info;
}

}  // namespace brenko
