#include <string>

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/WaypointMover.h"
#include "world/MissionController.h"
#include "world/PlayerCar.h"
#include "world/Traffic.h"

namespace brenko {

namespace {
// Slower than this (the kit's reported speed) a pedestrian is only brushed.
constexpr float kHitSpeed = 2.0f;
constexpr float kHitImpulse = 500;
constexpr double kStepSeconds = 1;

// The pedestrian's recovery, from the hit: falling at 1 s, quiet at 2.7 s,
// up and walking at 9 s.
constexpr double kFallSeconds = 1;
constexpr double kQuietSeconds = 1.7;
constexpr double kStandUpSeconds = 6.3;
constexpr float kStandingHeight = 0.1f;

bool MovesTheMissionOn(const std::string& tag) {
    for (const char* stage : {"Complete", "Fail", "Midpoint", "Mid3Spare", "EndAniamtion"})
        if (tag == stage) return true;
    return false;
}

void SetGate(GameObject& gate, bool open) {
    if (auto* animator = gate.GetComponent<Animator>()) animator->SetBool("Gate", open);
}
}  // namespace

// Each contact runs its own step; contacts side by side run side by side.
// A taken-over traffic vehicle gives way to the player's own at a volume
// that moves the mission on, and the step runs on the own vehicle.
void PlayerCar::OnTriggerEnter(Collider& other) {
    if (!Gm) return;
    if (handedOverInside_.get() == &other) {
        handedOverInside_ = {};
        return;
    }
    Traffic* takenOver = gameObject()->GetComponentInParent<Traffic>();
    if (takenOver && Gm->DrivenCar() == this && MovesTheMissionOn(other.gameObject()->tag)) {
        takenOver->GiveWayToOwnVehicle().TakeOverStep(other);
        return;
    }
    StartSequence(MissionStep(&other));
}

// Put in the taken-over vehicle's place inside the volume, this car runs
// its step at once; the report of its own arrival there moves nothing twice.
void PlayerCar::TakeOverStep(Collider& volume) {
    handedOverInside_ = &volume;
    StartSequence(MissionStep(&volume));
}

void PlayerCar::OnTriggerExit(Collider& other) {
    if (handedOverInside_.get() == &other) handedOverInside_ = {};
    if (other.gameObject()->tag == "gate") SetGate(*other.gameObject(), false);
}

// A volume carries one tag, so one step does the work; none of them looks
// at the volume again after its own waits but through `c`. The pedestrian
// is hit by whichever vehicle the player drives now, fast enough.
Sequence PlayerCar::MissionStep(Ref<Collider> c) {
    MissionController& gm = *Gm;
    GameObject& volume = *c->gameObject();
    const std::string tag = volume.tag;
    if (tag == "gate") {
        SetGate(volume, true);
    } else if (tag == "CarTalk") {
        volume.SetActive(false);
        gm.ShowCarTalk();
    } else if (tag == "PeopleHit") {
        CarController* driven = gm.DrivenCarController();
        if (driven && driven->speed > kHitSpeed) co_await HitPedestrian(c);
    } else if (tag == "Cars") {
        gm.BringOutCars();
        volume.SetActive(false);
    } else if (tag == "Complete") {
        co_await gm.CompleteAtOnce(*this);
    } else if (tag == "Fail") {
        co_await gm.Crash(*this);
    } else if (tag == "Midpoint") {
        co_await gm.Midpoint(*this, c);
    } else if (tag == "Mid3Spare") {
        gm.SpareMiddle(*this, volume);
    } else if (tag == "EndAniamtion") {
        co_await gm.EndScene(*this, c);
    }
}

// Knocked down and launched; it gets up again by itself (dely).
Sequence PlayerCar::HitPedestrian(Ref<Collider> c) {
    MissionController& gm = *Gm;
    GameObject& walker = *c->gameObject();
    Animator* animator = walker.GetComponentInParent<Animator>();
    if (animator) animator->SetBool("Population", true);
    gm.PlayHitSound();
    if (animator) animator->applyRootMotion = false;
    if (auto* mover = walker.GetComponent<WaypointMover>()) {
        mover->SetEnabled(false);
        if (auto* body = walker.GetComponent<Rigidbody>()) {
            body->AddForce({0, kHitImpulse, 0}, ForceMode::Impulse);
            body->AddForce({0, 0, kHitImpulse}, ForceMode::Impulse);
        }
    }
    StartSequence(dely(c));
    co_await Wait(kStepSeconds);
    if (!c) co_return;
    if (auto* box = c->gameObject()->GetComponentInParent<BoxCollider>()) box->isTrigger = false;
}

Sequence PlayerCar::dely(Ref<Collider> c) {
    co_await Wait(kFallSeconds);
    if (!c) co_return;
    bool walks = c->GetComponent<WaypointMover>() != nullptr;
    if (walks)
        if (auto* body = c->gameObject()->GetComponentInParent<Rigidbody>()) body->useGravity = true;
    co_await Wait(kQuietSeconds);
    if (Gm) Gm->StopHitSounds();
    co_await Wait(kStandUpSeconds);
    if (!c) co_return;
    GameObject& walker = *c->gameObject();
    auto* mover = walker.GetComponent<WaypointMover>();
    Animator* animator = walker.GetComponentInParent<Animator>();
    if (mover && animator) animator->applyRootMotion = true;
    if (animator) animator->SetBool("Population", false);
    if (auto* box = walker.GetComponent<BoxCollider>()) box->isTrigger = true;
    if (!mover) co_return;
    Vec3 at = walker.transform.position();
    walker.transform.SetPosition({at.x, kStandingHeight, at.z});
    mover->SetEnabled(true);
    if (auto* body = walker.GetComponentInParent<Rigidbody>()) body->useGravity = false;
}

void PlayerCar::Halt() {
    if (auto* body = GetComponent<Rigidbody>()) body->drag = kHeldDrag;
}

void PlayerCar::PlaceAt(const GameObject& pose) { gameObject()->transform.SetPose(pose.transform.WorldPose()); }

}  // namespace brenko
