/*
 * Turns the walking character's trigger contacts into mission steps, choosing by the tag of the
 * volume touched. Enter and exit mirror each other for gates and the enter button; the other tags
 * act one way only. Without a controller in `Gm` both handlers do nothing, gates included.
 */
#include "world/TpsPlayer.h"

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "world/MissionController.h"

namespace brenko {

namespace {
// A gate without an Animator is passed over silently.
void SetGate(GameObject& gate, bool open) {
    if (auto* animator = gate.GetComponent<Animator>()) animator->SetBool("Gate", open);
}
}  // namespace

void TpsPlayer::OnTriggerEnter(Collider& other) {
    if (!Gm) return;
    GameObject& volume = *other.gameObject();
    if (volume.tag == "gate") SetGate(volume, true);
    if (volume.tag == "TrigerPoint") Gm->ShowEnterButton(true);
    if (volume.tag == "Mid2") Gm->StartMiddleScene(volume);
}

void TpsPlayer::OnTriggerExit(Collider& other) {
    if (!Gm) return;
    GameObject& volume = *other.gameObject();
    if (volume.tag == "Player") Gm->HideTrafficButtons();
    if (volume.tag == "gate") SetGate(volume, false);
    if (volume.tag == "TrigerPoint") Gm->ShowEnterButton(false);
}

const TypeInfo& TpsPlayer::describe() {
    static const TypeInfo info = TypeBuilder<TpsPlayer>("TpsPlayer").Field("Gm", &TpsPlayer::Gm).Build();
    return info;
}

}  // namespace brenko
