#include "world/TpsPlayer.h"

#include "menu/LevelSelection.h"
// Up to mission/ by design: the components on vehicles, the character and
// street objects move the missions on through the controller they hold.
#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/HitMarker.h"

namespace brenko {

namespace {
constexpr int kNoItem = -1;

void SetGate(GameObject& gate, bool open) {
    if (auto* animator = gate.GetComponent<Animator>()) animator->SetBool("Gate", open);
}
}  // namespace

void TpsPlayer::OnTriggerEnter(Collider& other) {
    if (!Gm) return;
    GameObject& volume = *other.gameObject();
    if (volume.tag == "gate") SetGate(volume, true);
    if (volume.tag == "TrigerPoint") Gm->Enter->SetActive(true);
    if (volume.tag == "Mid2") StartMiddleScene(volume);
}

void TpsPlayer::OnTriggerExit(Collider& other) {
    if (!Gm) return;
    GameObject& volume = *other.gameObject();
    if (volume.tag == "Player") {
        Gm->ExitTrafficBtn->SetActive(false);
        Gm->EnterTrafficCarbtn->SetActive(false);
    }
    if (volume.tag == "gate") SetGate(volume, false);
    if (volume.tag == "TrigerPoint") Gm->Enter->SetActive(false);
}

// The walking controls go while the scene plays; the point goes for good.
void TpsPlayer::StartMiddleScene(GameObject& point) {
    GameManager& gm = *Gm;
    int n = LevelSelection::LevelNo;
    gm.MusicOf();
    gm.MusicOnBtn->SetActive(false);
    gm.MusicOfBtn->SetActive(false);
    point.SetActive(false);
    gm.TpsPalyer->SetActive(false);
    gm.TpsCamera->SetEnabled(false);
    gm.TpsCanvas->SetEnabled(false);
    gm.TpsHitmaker->SetEnabled(false);
    (n == gm.missionRoles.puzzle ? gm.SkipPuzle : gm.SkipMid)->SetActive(true);
    gm.pausebtn->SetActive(false);
    gm.Restart->SetActive(false);
    gm.HEalthbool = false;
    gm.FootArrow2[n]->SetActive(false);
    gm.Brenko->GetComponent<CharacterBrain>()->SwitchRightHandItem(kNoItem);
    gm.MidAniamtion[n]->SetActive(true);
}

const TypeInfo& TpsPlayer::describe() {
    static const TypeInfo info = TypeBuilder<TpsPlayer>("TpsPlayer").Field("Gm", &TpsPlayer::Gm).Build();
    return info;
}

}  // namespace brenko
