#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/HitMarker.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
// The ends of consecutive groups of three deaths.
constexpr int kFirstGroup = 3;
constexpr int kSecondGroup = 6;
constexpr int kThirdGroup = 9;

constexpr double kSiegeSceneDelay = 1.5;
constexpr double kGroupSceneDelay = 1;
constexpr double kTormelSceneDelay = 1.5;
}  // namespace

// Every counting handler adds one death; its action runs on the death that
// reaches its own threshold, never again after.
bool GameManager::CountedTo(int threshold) {
    // The counter is shared and is not reset between groups, so thresholds are running totals:
    // deaths 1 to 3 complete the first group, 4 to 6 the second and 7 to 9 the third.
    ++counter;
    return counter == threshold;
}

// For the scene's length: the per-frame update would bring the button back
// at low health.
void GameManager::HideRefill() {
    HealthButton->SetActive(false);
    HEalthbool = false;
}

void GameManager::ondead() {
    if (!CountedTo(kFirstGroup)) return;
    MidPoint2->SetActive(true);
    MidPoint4->SetActive(true);
}

// The first guards down, the car opens again.
void GameManager::ondaed51() {
    if (!CountedTo(kFirstGroup)) return;
    HealthButton->SetActive(false);
    playerCs->carEnterCheckPoint->SetActive(true);
    FootArrow1[LevelSelection::LevelNo]->SetActive(true);
}

void GameManager::onDead4() {
    if (LevelSelection::LevelNo != missionRoles.siege) return;
    if (!CountedTo(kSecondGroup)) return;
    StartSequence(onDeadlvl4());
}

Sequence GameManager::onDeadlvl4() {
    co_await Wait(kSiegeSceneDelay);
    SiegeFighter().Inverted().Apply();
    HidePlayControls();
    HEalthbool = false;
    Mid24Anaimtion->SetActive(true);
}

// After the siege scene Tormel waits for Brenko.
void GameManager::afterdead() {
    Tormel->SetActive(true);
    Mid24Anaimtion->SetActive(false);
    HEalthbool = true;
    StageButtons().Apply();
    MusicOn();
    PlaceAt(*Brenko, *BrenkoEndPos4);
    SiegeFighter().Apply();
}

void GameManager::ondead52() {
    // Fires on the sixth death in total, which is the third of this group when the first group has
    // been counted before it.
    if (!CountedTo(kSecondGroup)) return;
    StartSequence(onderd52());
}

Sequence GameManager::onderd52() {
    co_await Wait(kGroupSceneDelay);
    HidePlayControls();
    Traffic->SetActive(false);
    BrenkoInView().Inverted().Apply();
    HideRefill();
    MidAniamtion[LevelSelection::LevelNo]->SetActive(true);
}

void GameManager::ondead53() {
    // The ninth death in total leads to the mission's end scene, where the sixth led to its middle
    // one.
    if (!CountedTo(kThirdGroup)) return;
    StartSequence(onderd53());
}

Sequence GameManager::onderd53() {
    co_await Wait(kGroupSceneDelay);
    BrenkoInView().Inverted().Apply();
    HidePlayControls();
    HideRefill();
    EndAniamtion[LevelSelection::LevelNo]->SetActive(true);
}

// The bomber's death ends the spare variant.
void GameManager::ondeadBomber() {
    EnemyCar2->SetActive(false);
    EndSceneHud().Apply();
    EmenyMan->SetActive(false);
    HidePlayControls();
    HideRefill();
    EndAniamtionSpare->SetActive(true);
}

void GameManager::ondeadtormel() { StartSequence(tormeldead()); }

Sequence GameManager::tormeldead() {
    co_await Wait(kTormelSceneDelay);
    Tormel->SetActive(false);
    EndSceneHud().Apply();
    HidePlayControls();
    HideRefill();
    EndAniamtion[LevelSelection::LevelNo]->SetActive(true);
}

}  // namespace brenko
