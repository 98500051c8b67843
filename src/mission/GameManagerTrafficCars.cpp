/*
 * Moves the player between walking, a traffic vehicle and his own vehicle. OfferTrafficCar sets
 * trafficCar, on which the take-over and leave buttons act. TakeOverTrafficCar points
 * currentPlayer, playerCs and playerRcc at the traffic vehicle; LeaveTrafficCar and
 * GiveWayToOwnVehicle both point them back through HandBackToOwnVehicle. These three fields have
 * to change together, since the camera and the map take their targets from them.
 */
#include "mission/GameManager.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"
#include "progress/Carried.h"
#include "world/PlayerCar.h"
#include "world/Traffic.h"

namespace brenko {

namespace {
// Where the walking character waits, out of sight, while a traffic vehicle
// is driven: the same pose in every mission.
constexpr size_t kParkingPose = 1;
}  // namespace

void GameManager::HideTrafficButtons() {
    ExitTrafficBtn->SetActive(false);
    EnterTrafficCarbtn->SetActive(false);
}

void GameManager::OfferTrafficCar(brenko::Traffic& car) {
    trafficCar = &car;
    ExitTrafficBtn->SetActive(false);
    EnterTrafficCarbtn->SetActive(true);
}

void GameManager::WithdrawTrafficCar() {
    // With no vehicle set, a late press of either button does nothing.
    trafficCar = nullptr;
    HideTrafficButtons();
}

void GameManager::TakeOverTrafficCar(brenko::Traffic& car) {
    // The fields change first because HandOverToDrivableBody reads playerRcc for the engine and
    // camera, and playerCs for the map.
    playerCs = car.playercar;
    playerRcc = car.playercar->GetComponent<CarController>();
    currentPlayer = car.RccCar;
    car.LeaveTraffic();
    EnterTrafficCarbtn->SetActive(false);
    // The traffic body goes before the drivable one comes, so the two are not active together.
    car.TrafficCar->SetActive(false);
    HandOverToDrivableBody(car);
}

// The player drives the drivable body; the walking character waits out of
// sight at the parking pose.
void GameManager::HandOverToDrivableBody(brenko::Traffic& car) {
    playerRcc->KillEngine();
    playerRcc->SetEnabled(true);
    car.RccCar->SetActive(true);
    RccCamera->SetActive(true);
    RccCanvas->SetActive(true);
    RccCam->SetTarget(playerRcc);
    TpsAudioListener->SetEnabled(false);
    TpsCamera->SetEnabled(false);
    TpsCanvas->SetEnabled(false);
    TpsHitmaker->SetEnabled(false);
    Brenko->SetActive(false);
    TpsPalyer->SetActive(false);
    // The pose has index 1, so TpsStartPos needs at least two entries whatever the mission.
    PlaceAt(*Brenko, *TpsStartPos[kParkingPose]);
    car.rcc->StartEngine(true);
    minimapCanvas->SetActive(true);
    MiniMap->start = playerCs->gameObject();
    car.playercar->Driver->SetActive(true);
}

void GameManager::ShowExitTrafficButton() { ExitTrafficBtn->SetActive(true); }

void GameManager::LeaveTrafficCar(brenko::Traffic& car) {
    // playerRcc is still the traffic vehicle's controller here; it changes with
    // HandBackToOwnVehicle at the end.
    RccCam->SetTarget(playerRcc);
    CarController::SetActivePlayerVehicle(playerRcc);
    Brenko->SetActive(true);
    PlaceAt(*Brenko, *car.playercar->personExitPos);
    car.SpawnReplacementCar();
    // Forces do not move a kinematic body, so the vehicle stays where it was left.
    if (auto* body = car.RccCar->GetComponent<Rigidbody>()) body->isKinematic = true;
    TpsAudioListener->SetEnabled(true);
    car.RccCar->GetComponent<CarController>()->KillEngine();
    car.playercar->Driver->SetActive(false);
    TpsCamera->SetEnabled(true);
    TpsCanvas->SetEnabled(true);
    TpsHitmaker->SetEnabled(true);
    TpsPalyer->SetActive(true);
    RccCamera->SetActive(false);
    RccCanvas->SetActive(false);
    minimapCanvas->SetActive(false);
    ExitTrafficBtn->SetActive(false);
    // trafficCar is kept as well, so the same vehicle can be taken again.
    EnterTrafficCarbtn->SetActive(true);
    HandBackToOwnVehicle();
}

void GameManager::HandBackToOwnVehicle() {
    // Awake has already checked this index against Player.
    currentPlayer = Player[size_t(carried::vehicleIndex)];
    playerCs = currentPlayer->GetComponent<PlayerCar>();
    playerRcc = currentPlayer->GetComponent<CarController>();
}

PlayerCar& GameManager::GiveWayToOwnVehicle(brenko::Traffic& car) {
    car.SpawnReplacementCar();
    // The pose is read while the traffic vehicle still exists; his own vehicle then appears in
    // exactly that place.
    Pose here = car.RccCar->transform.WorldPose();
    HandBackToOwnVehicle();
    currentPlayer->transform.SetPose(here);
    currentPlayer->SetActive(true);
    Brenko->SetActive(true);
    ToogleTpsControler(false);
    ExitTrafficBtn->SetActive(false);
    // Cleared before the vehicle is destroyed, so the buttons cannot reach it afterwards.
    trafficCar = nullptr;
    car.DestroyCar();
    MiniMap->start = currentPlayer;
    return *playerCs;
}

void GameManager::TrafficCarRemoved() {
    EnterTrafficCarbtn->SetActive(false);
    // The map may still start from the vehicle taken over, so it goes back to Brenko.
    MiniMap->start = Brenko;
}

}  // namespace brenko
