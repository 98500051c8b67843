#include "ads/AdmobAdManager.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarController.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"
#include "progress/Carried.h"
#include "startup/Splash.h"
#include "world/MoveRbObjects.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr int kChaseMission = 1;
constexpr int kFortressMission = 4;

constexpr int kChaseInstruction = 1;
constexpr int kPuzzleSolvedInstruction = 2;
constexpr int kSpareMiddleInstruction = 4;

// The puzzle reveals an answer in two steps.
constexpr double kAnswerSpinSeconds = 1.5;
constexpr double kAnswerMarkSeconds = 1;
bool IsWrongAnswer(int index) { return index == 0 || index == 2; }
}  // namespace

// The skips of the middle scenes cost a rewarded ad, as the opening's does.
void GameManager::AdGatedSkip(GameObject* indicator, void (GameManager::*reward)()) {
    if (!engine().device.internetReachable) {
        StartSequence(NoNetDelay());
        return;
    }
    if (indicator) indicator->SetActive(true);
    AdmobAdManager::instance->ShowRewardedInterstitialAd(CallWhileLive(this, reward));
}

void GameManager::skipMid() { AdGatedSkip(CheckingNetMid, &GameManager::SKIpMid); }

void GameManager::skipspare() { AdGatedSkip(nullptr, &GameManager::SKipSpare); }

void GameManager::SKIpPuzzle() { AdGatedSkip(CheckingNetPuzzle, &GameManager::Puzzle); }

// The last stage, on foot from the mission's middle pose. A paid skip whose
// reward comes after the scene ended by itself lays out nothing again.
void GameManager::SKIpMid() {
    if (middleEnded_) return;
    middleEnded_ = true;
    int n = LevelSelection::LevelNo;
    MidAniamtion[n]->SetActive(false);
    HideCaptions();
    playerCs->carEnterCheckPoint->SetActive(true);
    SkipMid->SetActive(false);
    checckMusic();
    StageButtons().Apply();
    HEalthbool = true;
    EndArrows[n]->SetActive(true);
    BlackPanel->SetActive(false);
    WalkingRig().Apply();
    Navigation->SetActive(true);
    PlaceAt(*Brenko, *TpsMidPos[n]);
    FootArrows3[n]->SetActive(true);
    MidEnemies[n]->SetActive(true);
    if (n == kChaseMission) {
        // The enemy's car sets off (its RouteDriver drives it away).
        EnemyCar->SetActive(true);
        EnemyCar->GetComponent<CarController>()->Initialize();
        Instructions[kChaseInstruction]->SetActive(true);
        MoveRbObjects::MovePosAndRot(PlayerRb, midPos22);
    } else if (n == kFortressMission) {
        // The fortress is finished on foot among the traffic.
        BrenkoInView().Apply();
        Traffic->SetActive(true);
        playerCs->carEnterCheckPoint->SetActive(false);
        CarEmeny->SetActive(true);
        carenemyDummy->SetActive(true);
    }
}

// On foot beside the car, which is swapped to where the spare scene left it.
void GameManager::SKipSpare() {
    if (spareMiddleEnded_) return;
    spareMiddleEnded_ = true;
    MidAnim3Spare->SetActive(false);
    BlackPanel->SetActive(false);
    ToogleTpsControler(true);
    checckMusic();
    StageButtons().Apply();
    Instructions[kSpareMiddleInstruction]->SetActive(true);
    FootArrow2Spare->SetActive(true);
    Traffic->SetActive(Splash::Device != 0);
    DummyCars[carried::vehicleIndex]->SetActive(true);
    MoveRbObjects::MovePosAndRot(PlayerRb, CarChangePos);
    PlaceAt(*currentPlayer, *CarChangePos);
    currentPlayer->SetActive(true);
}

// The puzzle opens once, whether its scene ended or its skip was paid.
void GameManager::Puzzle() {
    if (puzzleOpened_) return;
    puzzleOpened_ = true;
    MidAniamtion[LevelSelection::LevelNo]->SetActive(false);
    SkipPuzle->SetActive(false);
    puzlePanel->SetActive(true);
}

// Every press reveals its answer; the answer whose reveal ends first
// decides, since a wrong and a right one would both lose and win the mission.
void GameManager::pass(int index) {
    if (index < 0 || size_t(index) >= PuzzleButtons.size()) return;
    StartSequence(puzzle(index));
}

Sequence GameManager::puzzle(int index) {
    Ref<GameObject> answer = PuzzleButtons[size_t(index)];
    answer->GetComponent<Animator>()->SetEnabled(true);
    loadingCircle->SetActive(true);
    co_await Wait(kAnswerSpinSeconds);
    loadingCircle->SetActive(false);
    if (GameObject* shown = answer) {
        shown->children().front()->SetActive(true);
        shown->GetComponent<Animator>()->SetEnabled(false);
    }
    co_await Wait(kAnswerMarkSeconds);
    puzlePanel->SetActive(false);
    if (puzzleAnswered_) co_return;
    puzzleAnswered_ = true;
    if (IsWrongAnswer(index)) {
        Fail();
        co_return;
    }
    Instructions[kPuzzleSolvedInstruction]->SetActive(true);
    SKIpMid();
}

}  // namespace brenko
