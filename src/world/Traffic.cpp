#include "world/Traffic.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/WheelAnimation.h"
#include "world/MissionController.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr double kExitButtonSeconds = 0.1;
constexpr double kAbandonedSeconds = 10;
}  // namespace

void Traffic::Awake() {
    Gm = MissionController::Current();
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
    Gm->OfferTrafficCar(*this);
}

void Traffic::OnTriggerExit(Collider& other) {
    if (other.gameObject()->tag != "Player") return;
    SetHeld(false);
    if (!IsWalkingPlayer(other)) return;
    MissionController& gm = *Gm;
    walkPath = nullptr;
    gm.WithdrawTrafficCar();
}

bool Traffic::IsWalkingPlayer(const Collider& other) const {
    return other.gameObject()->layer == engine().NameToLayer(layerName);
}

void Traffic::SetHeld(bool held) {
    if (rb) rb->isKinematic = held;
}

void Traffic::EnterCarFn() {
    Gm->TakeOverTrafficCar(*this);
    CancelInvoke("DestroyCar");
    CancelInvoke("EnableExitBton");
    Invoke("EnableExitBton", kExitButtonSeconds);
}

// The population kit's parts go in this order; a second take-over finds
// them gone already.
void Traffic::LeaveTraffic() {
    if (auto* body = RccCar->GetComponent<Rigidbody>()) body->isKinematic = false;
    walkPath = gameObject()->GetComponentInParent<CarPath>();
    Engine& e = engine();
    e.Destroy(movePath.get());
    e.Destroy(rb.get());
    e.Destroy(carWheels.get());
    e.Destroy(carAIController.get());
    e.Destroy(carMove.get());
}

void Traffic::EnableExitBton() { Gm->ShowExitTrafficButton(); }

void Traffic::ExitCarFn() {
    Gm->LeaveTrafficCar(*this);
    Invoke("DestroyCar", kAbandonedSeconds);
}

void Traffic::SpawnReplacementCar() {
    if (walkPath) walkPath->SpawnReplacementCar();
    walkPath = nullptr;
}

PlayerCar& Traffic::GiveWayToOwnVehicle() { return Gm->GiveWayToOwnVehicle(*this); }

void Traffic::DestroyCar() {
    Gm->TrafficCarRemoved();
    engine().Destroy(gameObject());
}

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
