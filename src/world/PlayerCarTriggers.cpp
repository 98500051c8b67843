#include <string>

#include "menu/LevelSelection.h"
// Up to mission/ by design: the components on vehicles, the character and
// street objects move the missions on through the controller they hold.
#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/WaypointMover.h"
#include "progress/Keys.h"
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

constexpr int kCompletePanel = 0;
constexpr int kSpareEndInstruction = 0;

bool MovesTheMissionOn(const std::string& tag) {
    for (const char* stage : {"Complete", "Fail", "Midpoint", "Mid3Spare", "EndAniamtion"})
        if (tag == stage) return true;
    return false;
}

void SetGate(GameObject& gate, bool open) {
    if (auto* animator = gate.GetComponent<Animator>()) animator->SetBool("Gate", open);
}

void MakeStill(GameObject* body) {
    if (auto* rb = body ? body->GetComponent<Rigidbody>() : nullptr) {
        rb->isKinematic = true;
        rb->drag = PlayerCar::kHeldDrag;
    }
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
    if (takenOver && Gm->playerCs == this && MovesTheMissionOn(other.gameObject()->tag)) {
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
// at the volume again after its own waits but through `c`.
Sequence PlayerCar::MissionStep(Ref<Collider> c) {
    GameManager& gm = *Gm;
    GameObject& volume = *c->gameObject();
    const std::string tag = volume.tag;
    if (tag == "gate") {
        SetGate(volume, true);
    } else if (tag == "CarTalk") {
        volume.SetActive(false);
        gm.carTalk->SetActive(true);
    } else if (tag == "PeopleHit") {
        if (gm.playerRcc && gm.playerRcc->speed > kHitSpeed) co_await HitPedestrian(c);
    } else if (tag == "Cars") {
        gm.cars->SetActive(true);
        volume.SetActive(false);
    } else if (tag == "Complete") {
        co_await CompleteAtOnce();
    } else if (tag == "Fail") {
        co_await Crash();
    } else if (tag == "Midpoint") {
        co_await Midpoint(c);
    } else if (tag == "Mid3Spare") {
        SpareMiddle(volume);
    } else if (tag == "EndAniamtion") {
        co_await EndScene(c);
    }
}

// Knocked down and launched; it gets up again by itself (dely).
Sequence PlayerCar::HitPedestrian(Ref<Collider> c) {
    GameManager& gm = *Gm;
    GameObject& walker = *c->gameObject();
    Animator* animator = walker.GetComponentInParent<Animator>();
    if (animator) animator->SetBool("Population", true);
    if (!gm.HitSounds.empty()) {
        int pick = engine().random.Range(0, int(gm.HitSounds.size()));
        if (AudioSource* sound = gm.HitSounds[size_t(pick)]) sound->Play();
    }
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
    if (Gm)
        for (AudioSource* sound : Gm->HitSounds)
            if (sound) sound->Stop();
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

// Directly on the pose, not through the physics engine.
void PlayerCar::PlaceAt(const GameObject& pose) { gameObject()->transform.SetPose(pose.transform.WorldPose()); }

// The completion volume shows the complete panel without any reward.
Sequence PlayerCar::CompleteAtOnce() {
    Halt();
    Gm->BlackPanel->SetActive(true);
    engine().masterVolume = 0;
    co_await Wait(kStepSeconds);
    if (Gm) Gm->panel[kCompletePanel]->SetActive(true);
}

Sequence PlayerCar::Crash() {
    GameManager& gm = *Gm;
    Halt();
    MakeStill(gm.EnemyCar2);
    gm.Navigation->SetActive(false);
    gm.CarCrash->Play();
    co_await Wait(kStepSeconds);
    if (Gm) Gm->Fail();
}

// Out of the car at the middle point; the car stays shut there.
Sequence PlayerCar::Midpoint(Ref<Collider> c) {
    int n = LevelSelection::LevelNo;
    GameManager& gm = *Gm;
    gm.BlackPanel->SetActive(true);
    Halt();
    c->gameObject()->SetActive(false);
    gm.StartArrows[n]->SetActive(false);
    PlaceAt(*gm.MidPos[n]);
    co_await Wait(kStepSeconds);
    GameManager* live = Gm;
    if (!live) co_return;
    live->ToogleTpsControler(true);
    carEnterCheckPoint->SetActive(false);
    live->BlackPanel->SetActive(false);
    if (n == live->missionRoles.crash) live->Instructions[0]->SetActive(true);
    live->FootArrow2[n]->SetActive(true);
    live->MidPoint3kil->SetActive(true);
    live->MidpointEnemies[n]->SetActive(true);
}

// The spare variant's middle scene; the car itself is put away.
void PlayerCar::SpareMiddle(GameObject& c) {
    GameManager& gm = *Gm;
    gm.MusicOf();
    gm.MusicOnBtn->SetActive(false);
    gm.MusicOfBtn->SetActive(false);
    c.SetActive(false);
    Halt();
    PlaceAt(*gm.MidPosSpare);
    for (GameObject* shown : {gm.Traffic.get(), gm.Exit.get(), gm.RccCanvas.get(), gm.minimapCanvas.get(),
                              gm.currentPlayer.get()})
        shown->SetActive(false);
    gm.MidAnim3Spare->SetActive(true);
    gm.pausebtn->SetActive(false);
    gm.Restart->SetActive(false);
}

// The mission's end scene; in mission 1 the car crashes into the enemy's first.
Sequence PlayerCar::EndScene(Ref<Collider> c) {
    int n = LevelSelection::LevelNo;
    GameManager& gm = *Gm;
    gm.MusicOf();
    for (GameObject* button : {gm.HealthButton.get(), gm.MusicOnBtn.get(), gm.MusicOfBtn.get(), gm.pausebtn.get(),
                               gm.Restart.get()})
        button->SetActive(false);
    for (GameObject* caption : gm.AniamtionText->children()) caption->SetActive(false);
    gm.TpsAudioListener->SetEnabled(true);
    for (GameObject* shown : {gm.StartArrows[n].get(), gm.minimapCanvas.get(), gm.RccCanvas.get(), gm.Exit.get()})
        shown->SetActive(false);
    if (n == gm.missionRoles.startsInCar) {
        gm.Player[0]->SetActive(false);
        gm.Traffic->SetActive(false);
    }
    if (n == gm.missionRoles.crash) {
        Halt();
        MakeStill(gm.EnemyCar);
        gm.Navigation->SetActive(false);
        gm.CarCrash->Play();
        co_await Wait(kStepSeconds);
        if (Gm) Gm->BlackPanel->SetActive(true);
        co_await Wait(kStepSeconds);
    }
    GameManager* live = Gm;
    if (!live) co_return;
    live->RccCamera->SetActive(false);
    live->EndAniamtion[n]->SetActive(true);
    if (n == live->missionRoles.afterChoice && engine().settings().GetInt(keys::Chip) != 0 && c) ContinueSpareOnFoot(*c->gameObject());
}

// After sparing him, the bomber is finished on foot.
void PlayerCar::ContinueSpareOnFoot(GameObject& c) {
    GameManager& gm = *Gm;
    PlaceAt(*gm.EndPosSpare);
    c.SetActive(false);
    gm.FootArrows3Spare->SetActive(true);
    Halt();
    gm.ToogleTpsControler(true);
    carEnterCheckPoint->SetActive(false);
    gm.EnemyCar2->SetActive(false);
    gm.EmenyMan->SetActive(true);
    gm.Instructions[kSpareEndInstruction]->SetActive(true);
}

}  // namespace brenko
