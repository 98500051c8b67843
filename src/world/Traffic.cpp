/*
 * Moves the player between walking and driving a traffic vehicle by repointing the controller's
 * current-vehicle fields and switching cameras, canvases and bodies. A contact registers this
 * vehicle with the controller and shows the button; EnterCarFn then swaps the traffic body for the
 * drivable one. Driving ends in ExitCarFn, which starts a timed removal, or in
 * GiveWayToOwnVehicle, which removes the vehicle itself. Both restore the controller's fields
 * through HandBackToOwnVehicle, and the order around that call matters, since the fields name a
 * different vehicle after it.
 */
#include "world/Traffic.h"

// Up to mission/ by design: the components on vehicles, the character and
// street objects move the missions on through the controller they hold.
#include "mission/GameManager.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/WheelAnimation.h"
#include "progress/Carried.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr double kExitButtonSeconds = 0.1;
constexpr double kAbandonedSeconds = 10;
// Where the walking character waits, out of sight, while a traffic vehicle
// is driven: the same pose in every mission.
constexpr size_t kParkingPose = 1;

void PlaceAt(GameObject& object, const GameObject& pose) { object.transform.SetPose(pose.transform.WorldPose()); }
}  // namespace

// Replaces whatever `Gm` held with the current GameManager instance, which must exist by now
// because the trigger handlers use `Gm` unchecked.
void Traffic::Awake() {
    Gm = GameManager::Instance;
    carMove = GetComponent<TrafficMover>();
    movePath = GetComponent<PathFollower>();
    rb = GetComponent<Rigidbody>();
    if (RccCar) rcc = RccCar->GetComponent<CarController>();
    carWheels = GetComponent<WheelAnimation>();
    carAIController = GetComponent<TrafficDriver>();
}

// A "Player" collider holds the traffic body still while it touches it;
// only the walking player is offered the vehicle.
void Traffic::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->tag != "Player") return;
    SetHeld(true);
    if (!IsWalkingPlayer(other)) return;
    walkPath = gameObject()->GetComponentInParent<CarPath>();
    Gm->trafficCar = this;
    Gm->ExitTrafficBtn->SetActive(false);
    Gm->EnterTrafficCarbtn->SetActive(true);
}

void Traffic::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag != "Player") return;
    SetHeld(false);
    if (!IsWalkingPlayer(other)) return;
    Gm->trafficCar = nullptr;
    walkPath = nullptr;
    Gm->ExitTrafficBtn->SetActive(false);
    Gm->EnterTrafficCarbtn->SetActive(false);
}

// Other colliders may carry the "Player" tag too, so the layer tells the walker apart. Its name is
// looked up on each call, so a changed layerName takes effect at once.
bool Traffic::IsWalkingPlayer(const Collider& other) const {
    return other.gameObject()->layer == engine().NameToLayer(layerName);
}

// LeaveTraffic destroys this body, so contacts after a take-over have nothing to hold.
void Traffic::SetHeld(bool held) {
    if (rb) rb->isKinematic = held;
}

void Traffic::EnterCarFn() {
    // HandOverToDrivableBody reads playerCs and playerRcc, so they must name the taken-over
    // vehicle before it runs.
    Gm->playerCs = playercar;
    Gm->playerRcc = playercar->GetComponent<CarController>();
    Gm->currentPlayer = RccCar;
    if (auto* body = RccCar->GetComponent<Rigidbody>()) body->isKinematic = false;
    // Looked up again because ExitCarFn clears it, and a second take-over may start without a new
    // contact.
    walkPath = gameObject()->GetComponentInParent<CarPath>();
    LeaveTraffic();
    Gm->EnterTrafficCarbtn->SetActive(false);
    TrafficCar->SetActive(false);
    HandOverToDrivableBody();
    // Stops the removal that ExitCarFn left pending. Getting back in after 7 s, for example, would
    // otherwise lose the vehicle 3 s into the drive.
    CancelInvoke("DestroyCar");
    CancelInvoke("EnableExitBton");
    Invoke("EnableExitBton", kExitButtonSeconds);
}

// The population kit's parts go in this order; a second take-over finds
// them gone already.
void Traffic::LeaveTraffic() {
    Engine& e = engine();
    e.Destroy(movePath.get());
    e.Destroy(rb.get());
    e.Destroy(carWheels.get());
    e.Destroy(carAIController.get());
    e.Destroy(carMove.get());
}

// The player drives the drivable body; the walking character waits out of
// sight at the parking pose.
void Traffic::HandOverToDrivableBody() {
    GameManager& gm = *Gm;
    gm.playerRcc->KillEngine();
    gm.playerRcc->SetEnabled(true);
    RccCar->SetActive(true);
    gm.RccCamera->SetActive(true);
    gm.RccCanvas->SetActive(true);
    gm.RccCam->SetTarget(gm.playerRcc);
    gm.TpsAudioListener->SetEnabled(false);
    gm.TpsCamera->SetEnabled(false);
    gm.TpsCanvas->SetEnabled(false);
    gm.TpsHitmaker->SetEnabled(false);
    gm.Brenko->SetActive(false);
    gm.TpsPalyer->SetActive(false);
    PlaceAt(*gm.Brenko, *gm.TpsStartPos[kParkingPose]);
    rcc->StartEngine(true);
    gm.minimapCanvas->SetActive(true);
    gm.MiniMap->start = gm.playerCs->gameObject();
    playercar->Driver->SetActive(true);
}

void Traffic::EnableExitBton() { Gm->ExitTrafficBtn->SetActive(true); }

void Traffic::ExitCarFn() {
    GameManager& gm = *Gm;
    gm.RccCam->SetTarget(gm.playerRcc);
    CarController::SetActivePlayerVehicle(gm.playerRcc);
    gm.Brenko->SetActive(true);
    PlaceAt(*gm.Brenko, *playercar->personExitPos);
    if (walkPath) walkPath->SpawnReplacementCar();
    // Cleared once used, so that the same pointer does not bring a second replacement.
    walkPath = nullptr;
    // Kinematic, the empty car is no longer moved by forces or collisions; EnterCarFn undoes this.
    if (auto* body = RccCar->GetComponent<Rigidbody>()) body->isKinematic = true;
    gm.TpsAudioListener->SetEnabled(true);
    RccCar->GetComponent<CarController>()->KillEngine();
    playercar->Driver->SetActive(false);
    gm.TpsCamera->SetEnabled(true);
    gm.TpsCanvas->SetEnabled(true);
    gm.TpsHitmaker->SetEnabled(true);
    gm.TpsPalyer->SetActive(true);
    gm.RccCamera->SetActive(false);
    gm.RccCanvas->SetActive(false);
    gm.minimapCanvas->SetActive(false);
    gm.ExitTrafficBtn->SetActive(false);
    gm.EnterTrafficCarbtn->SetActive(true);
    // Comes after the camera and active-vehicle calls above, which still need playerRcc to be the
    // car being left.
    HandBackToOwnVehicle();
    Invoke("DestroyCar", kAbandonedSeconds);
}

void Traffic::HandBackToOwnVehicle() {
    GameManager& gm = *Gm;
    // The carried index must be valid for Player. currentPlayer is set first, since the other two
    // are components read from it.
    gm.currentPlayer = gm.Player[size_t(carried::vehicleIndex)];
    gm.playerCs = gm.currentPlayer->GetComponent<PlayerCar>();
    gm.playerRcc = gm.currentPlayer->GetComponent<CarController>();
}

PlayerCar& Traffic::GiveWayToOwnVehicle() {
    GameManager& gm = *Gm;
    if (walkPath) walkPath->SpawnReplacementCar();
    walkPath = nullptr;
    // Read while the taken-over vehicle still exists, so that the own vehicle can appear where
    // that one was driven to.
    Pose here = RccCar->transform.WorldPose();
    HandBackToOwnVehicle();
    gm.currentPlayer->transform.SetPose(here);
    gm.currentPlayer->SetActive(true);
    gm.Brenko->SetActive(true);
    gm.ToogleTpsControler(false);
    gm.ExitTrafficBtn->SetActive(false);
    gm.trafficCar = nullptr;
    DestroyCar();
    // Must follow DestroyCar, which points the map at Brenko and would overwrite this. From here
    // on only the controller is used, not this vehicle's members.
    gm.MiniMap->start = gm.currentPlayer;
    return *gm.playerCs;
}

void Traffic::DestroyCar() {
    Gm->EnterTrafficCarbtn->SetActive(false);
    Gm->MiniMap->start = Gm->Brenko;
    engine().Destroy(gameObject());
}

// MayBeEmpty marks the references that Awake or the trigger handlers fill at run time; playercar,
// RccCar and TrafficCar lack it, and the take-over uses them unchecked. The Op names match the
// strings given to Invoke and CancelInvoke, so rename them together.
const TypeInfo& Traffic::describe() {
    static const TypeInfo info = TypeBuilder<Traffic>("Traffic")
        .Field("Gm", &Traffic::Gm).MayBeEmpty()
        .Field("playercar", &Traffic::playercar)
        .Field("RccCar", &Traffic::RccCar)
        .Field("TrafficCar", &Traffic::TrafficCar)
        .Field("carMove", &Traffic::carMove).MayBeEmpty()
        .Field("movePath", &Traffic::movePath).MayBeEmpty()
        .Field("rb", &Traffic::rb).MayBeEmpty()
        .Field("carWheels", &Traffic::carWheels).MayBeEmpty()
        .Field("carAIController", &Traffic::carAIController).MayBeEmpty()
        .Field("rcc", &Traffic::rcc).MayBeEmpty()
        .Field("layerName", &Traffic::layerName)
        .Field("walkPath", &Traffic::walkPath).MayBeEmpty()
        .Op("EnterCarFn", &Traffic::EnterCarFn)
        .Op("EnableExitBton", &Traffic::EnableExitBton)
        .Op("ExitCarFn", &Traffic::ExitCarFn)
        .Op("DestroyCar", &Traffic::DestroyCar)
        .Build();
    return info;
}

}  // namespace brenko
