#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/HudNavigationSystem.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr double kCameraCheckSeconds = 0.2;
constexpr int kNoItem = -1;
}  // namespace

void GameManager::PlaceAt(GameObject& object, const GameObject& pose) {
    object.transform.SetPose(pose.transform.WorldPose());
}

// True puts the player on foot beside the car, false puts them in it.
void GameManager::ToogleTpsControler(bool Enable) {
    (Enable ? OnFoot() : Driving()).Apply();
    if (Enable) GetOut();
    else GetIn();
}

// The on-foot camera starts from a fixed pose and turns freely again 0.2 s
// later (CameraCheck).
void GameManager::GetOut() {
    playerCs->carEnterCheckPoint->SetActive(true);
    playerRcc->KillEngine();
    SetParkingDrag(PlayerCar::kHeldDrag);
    PersonCamera->GetComponent<CameraController>()->autoRotate = false;
    PlaceAt(*PersonCamera, *CameraPos);
    PlaceAt(*Brenko, *playerCs->personExitPos);
    ExitTrafficBtn->SetActive(false);
    Exit->SetActive(false);
    Enter->SetActive(false);
    CarInUse().Inverted().Apply();
    HudNAv->ChangePlayerCamera(TpsCamera);
    CancelInvoke("CameraCheck");
    Invoke("CameraCheck", kCameraCheckSeconds);
}

void GameManager::GetIn() {
    int n = LevelSelection::LevelNo;
    Brenko->GetComponent<CharacterBrain>()->SwitchRightHandItem(kNoItem);
    FootArrow1[n]->SetActive(false);
    FootArrow1Spare->SetActive(false);
    FootArrow2Spare->SetActive(false);
    FootArrows3[n]->SetActive(false);
    playerCs->carEnterCheckPoint->SetActive(false);
    playerRcc->StartEngine();
    CarController::SetActivePlayerVehicle(playerRcc);
    SetParkingDrag(PlayerCar::kDrivingDrag);
    Exit->SetActive(true);
    Enter->SetActive(false);
    // A traffic vehicle left behind is no longer offered from the driver's
    // seat: taking it over from here would leave this car running and the
    // player with no way back on foot.
    EnterTrafficCarbtn->SetActive(false);
    RccCam->SetTarget(playerRcc);
    CarInUse().Apply();
    HudNAv->ChangePlayerCamera(RccCAmera);
}

void GameManager::SetParkingDrag(float drag) {
    if (auto* body = currentPlayer->GetComponent<Rigidbody>()) body->drag = drag;
}

void GameManager::CameraCheck() { PersonCamera->GetComponent<CameraController>()->autoRotate = true; }

void GameManager::CarTalkOff() { carTalk->SetActive(false); }

}  // namespace brenko
