#include "ads/AdmobAdManager.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarController.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"
#include "progress/Carried.h"
#include "progress/Keys.h"
#include "startup/Splash.h"
#include "world/MoveRbObjects.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr double kNoNetSeconds = 2;

// The instruction popups shown by fixed index.
constexpr int kFirstStageInstruction = 0;
constexpr int kSpareInstruction = 3;
constexpr int kLockedCarInstruction = 5;
}  // namespace

// Everything but the skip button is hidden while the opening plays.
void GameManager::StartAniamtion() {
    currentPlayer->SetActive(false);
    RccCamera->SetActive(false);
    RccCanvas->SetActive(false);
    WalkingRig().Inverted().Apply();
    Skip->SetActive(true);
    HidePlayControls();
    DummyCarsLvl5[carried::vehicleIndex]->SetActive(true);
    int n = LevelSelection::LevelNo;
    // The spare variant of the choice mission has no opening to watch.
    if (n == missionRoles.afterChoice && engine().settings().GetInt(keys::Chip) != 0) {
        sKIpAnim();
        return;
    }
    StartAniamtions[n]->SetActive(true);
}

void GameManager::skipAnimation() {
    if (!engine().device.internetReachable) {
        StartSequence(NoNetDelay());
        return;
    }
    CheckingNet->SetActive(true);
    AdmobAdManager::instance->ShowRewardedInterstitialAd(CallWhileLive(this, &GameManager::sKIpAnim));
}

Sequence GameManager::NoNetDelay() {
    NoNetPanel->SetActive(true);
    co_await Wait(kNoNetSeconds);
    NoNetPanel->SetActive(false);
}

// The opening ends by itself or by a paid skip; a reward that arrives after
// its own end lays out nothing a second time.
void GameManager::sKIpAnim() {
    if (openingEnded_) return;
    openingEnded_ = true;
    int n = LevelSelection::LevelNo;
    if (n == missionRoles.startsInCar) StartInCar();
    else StartOnFoot();
    Levels[n]->SetActive(true);
    if (n == missionRoles.afterChoice) {
        if (engine().settings().GetInt(keys::Chip) != 0) LayOutSpareVariant();
        else LayOutKillVariant();
    }
    FootArrow1[n]->SetActive(true);
    CloseOpening();
    ShowMissionInstructions();
    StageButtons().Apply();
    ShowPopulation();
    MusicOn();
}

void GameManager::StartInCar() {
    minimapCanvas->SetActive(true);
    RccCanvas->SetActive(true);
    RccCamera->SetActive(true);
    TpsAudioListener->SetEnabled(false);
    currentPlayer->SetActive(true);
    playerRcc->StartEngine();
    MoveRbObjects::MovePosAndRot(PlayerRb, StartPos[missionRoles.startsInCar]);
    playerCs->Yaret->SetActive(true);
}

// On foot beside the car, which waits parked at the mission's start.
void GameManager::StartOnFoot() {
    int n = LevelSelection::LevelNo;
    ToogleTpsControler(true);
    PlaceAt(*Brenko, *TpsStartPos[n]);
    currentPlayer->SetActive(true);
    MoveRbObjects::MovePosAndRot(PlayerRb, StartPos[n]);
}

// The enemy's car waits to flee (MissionGuide leads the route after it).
void GameManager::LayOutSpareVariant() {
    Levels[missionRoles.afterChoice]->SetActive(false);
    lvl3spare->SetActive(true);
    Instructions[kSpareInstruction]->SetActive(true);
    FootArrow1Spare->SetActive(true);
    EnemyCar2->SetActive(true);
    EnemyCar2->GetComponent<CarController>()->Initialize();
    Navigation->SetActive(true);
}

void GameManager::LayOutKillVariant() {
    Levels[missionRoles.afterChoice]->SetActive(true);
    lvl3spare->SetActive(false);
    FootArrow1[missionRoles.afterChoice]->SetActive(true);
}

void GameManager::CloseOpening() {
    int n = LevelSelection::LevelNo;
    StartAniamtions[n]->SetActive(false);
    BlackPanel->SetActive(false);
    Skip->SetActive(false);
    DummyCarsLvl5[carried::vehicleIndex]->SetActive(false);
    StartArrows[n]->SetActive(true);
    HideCaptions();
}

// In mission 4 the car stays shut until the first enemies are down.
void GameManager::ShowMissionInstructions() {
    int n = LevelSelection::LevelNo;
    if (n == missionRoles.instructed) {
        Instructions[kFirstStageInstruction]->SetActive(true);
    } else if (n == missionRoles.lockedCar) {
        Instructions[kLockedCarInstruction]->SetActive(true);
        playerCs->carEnterCheckPoint->SetActive(false);
    }
}

// Traffic and pedestrians only on phones with memory to spare.
void GameManager::ShowPopulation() {
    bool strongDevice = Splash::Device != 0;
    Traffic->SetActive(strongDevice);
    Population[LevelSelection::LevelNo]->SetActive(strongDevice);
    populationSpare->SetActive(strongDevice);
}

}  // namespace brenko
