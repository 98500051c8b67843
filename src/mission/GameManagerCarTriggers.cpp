/*
 * Carries out what follows when the driven car reaches a mission's points: a crash, a change to
 * walking, a middle or end scene, or the complete panel. The handlers halt the car and switch
 * scene objects, picking the mission's own by LevelNo. The sequences among them wait in steps of
 * one second, and afterwards change the scene further only if car.Gm is still set.
 */
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "progress/Keys.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {
constexpr double kStepSeconds = 1;
constexpr int kCompletePanel = 0;
constexpr int kSpareEndInstruction = 0;

void MakeStill(GameObject* body) {
    // An empty body, or one without a Rigidbody, is left alone. A kinematic body is no longer
    // moved by forces, so the enemy's car stays where it is.
    if (auto* rb = body ? body->GetComponent<Rigidbody>() : nullptr) {
        rb->isKinematic = true;
        rb->drag = PlayerCar::kHeldDrag;
    }
}
}  // namespace

PlayerCar* GameManager::DrivenCar() const { return playerCs; }

CarController* GameManager::DrivenCarController() const { return playerRcc; }

void GameManager::ShowCarTalk() { carTalk->SetActive(true); }

void GameManager::BringOutCars() { cars->SetActive(true); }

void GameManager::PlayHitSound() {
    if (HitSounds.empty()) return;
    // The size goes in as the upper end, so Range must leave it out: with 3 sounds the pick has to
    // be 0, 1 or 2.
    int pick = engine().random.Range(0, int(HitSounds.size()));
    if (AudioSource* sound = HitSounds[size_t(pick)]) sound->Play();
}

void GameManager::StopHitSounds() {
    for (AudioSource* sound : HitSounds)
        if (sound) sound->Stop();
}

// The completion volume shows the complete panel without any reward.
Sequence GameManager::CompleteAtOnce(PlayerCar& car) {
    car.Halt();
    BlackPanel->SetActive(true);
    engine().masterVolume = 0;
    co_await Wait(kStepSeconds);
    if (car.Gm) panel[kCompletePanel]->SetActive(true);
}

Sequence GameManager::Crash(PlayerCar& car) {
    car.Halt();
    MakeStill(EnemyCar2);
    Navigation->SetActive(false);
    CarCrash->Play();
    co_await Wait(kStepSeconds);
    if (car.Gm) Fail();
}

// Out of the car at the middle point; the car stays shut there.
Sequence GameManager::Midpoint(PlayerCar& car, Ref<Collider> c) {
    int n = LevelSelection::LevelNo;
    BlackPanel->SetActive(true);
    car.Halt();
    // Switched off before the wait, so the volume cannot be entered again while the screen is
    // black.
    c->gameObject()->SetActive(false);
    StartArrows[n]->SetActive(false);
    // The car has to stand here before the change to walking below, because GetOut puts Brenko at
    // its personExitPos.
    car.PlaceAt(*MidPos[n]);
    co_await Wait(kStepSeconds);
    if (!car.Gm) co_return;
    ToogleTpsControler(true);
    // GetOut has just switched this checkpoint on, so the line must follow ToogleTpsControler;
    // placed before it, the car would open again.
    car.carEnterCheckPoint->SetActive(false);
    BlackPanel->SetActive(false);
    if (n == missionRoles.crash) Instructions[0]->SetActive(true);
    FootArrow2[n]->SetActive(true);
    MidPoint3kil->SetActive(true);
    MidpointEnemies[n]->SetActive(true);
}

// The spare variant's middle scene; the car itself is put away.
void GameManager::SpareMiddle(PlayerCar& car, GameObject& c) {
    MusicOf();
    MusicOnBtn->SetActive(false);
    MusicOfBtn->SetActive(false);
    c.SetActive(false);
    car.Halt();
    car.PlaceAt(*MidPosSpare);
    for (GameObject* shown : {Traffic.get(), Exit.get(), RccCanvas.get(), minimapCanvas.get(), currentPlayer.get()})
        shown->SetActive(false);
    MidAnim3Spare->SetActive(true);
    pausebtn->SetActive(false);
    Restart->SetActive(false);
}

// The mission's end scene; in mission 1 the car crashes into the enemy's first.
Sequence GameManager::EndScene(PlayerCar& car, Ref<Collider> c) {
    int n = LevelSelection::LevelNo;
    MusicOf();
    for (GameObject* button : {HealthButton.get(), MusicOnBtn.get(), MusicOfBtn.get(), pausebtn.get(), Restart.get()})
        button->SetActive(false);
    HideCaptions();
    TpsAudioListener->SetEnabled(true);
    for (GameObject* shown : {StartArrows[n].get(), minimapCanvas.get(), RccCanvas.get(), Exit.get()})
        shown->SetActive(false);
    if (n == missionRoles.startsInCar) {
        Player[0]->SetActive(false);
        Traffic->SetActive(false);
    }
    // The crash adds two steps: 1 s of impact, then 1 s of black panel, so the end scene starts 2
    // s after the hit. Other missions go straight on.
    if (n == missionRoles.crash) {
        car.Halt();
        MakeStill(EnemyCar);
        Navigation->SetActive(false);
        CarCrash->Play();
        co_await Wait(kStepSeconds);
        if (car.Gm) BlackPanel->SetActive(true);
        co_await Wait(kStepSeconds);
    }
    if (!car.Gm) co_return;
    RccCamera->SetActive(false);
    EndAniamtion[n]->SetActive(true);
    // The end scene plays either way; a nonzero stored Chip adds the part on foot, in the
    // afterChoice mission only. An empty c skips it.
    if (n == missionRoles.afterChoice && engine().settings().GetInt(keys::Chip) != 0 && c) ContinueSpareOnFoot(car, *c->gameObject());
}

// After sparing him, the bomber is finished on foot.
void GameManager::ContinueSpareOnFoot(PlayerCar& car, GameObject& c) {
    car.PlaceAt(*EndPosSpare);
    c.SetActive(false);
    FootArrows3Spare->SetActive(true);
    car.Halt();
    ToogleTpsControler(true);
    // Again after GetOut, which has turned it on, so the player stays on foot.
    car.carEnterCheckPoint->SetActive(false);
    EnemyCar2->SetActive(false);
    // ondeadBomber later hides this object and plays EndAniamtionSpare.
    EmenyMan->SetActive(true);
    Instructions[kSpareEndInstruction]->SetActive(true);
}

}  // namespace brenko
