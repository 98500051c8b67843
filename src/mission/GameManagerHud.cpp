#include "mission/GameManager.h"
#include "mission/HudState.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/HitMarker.h"
#include "world/PlayerCar.h"

namespace brenko {

// The walking character's root with his camera, overlay and hit marker.
HudState GameManager::WalkingRig() const {
    return HudState().Set(TpsPalyer, true).Set(TpsCamera, true).Set(TpsCanvas, true).Set(TpsHitmaker, true);
}

// The walking rig and its listener on, the driving overlays and camera off.
HudState GameManager::OnFoot() const {
    HudState state = WalkingRig();
    state.Set(TpsAudioListener, true);
    return state.Then(HudState().Set(minimapCanvas, false).Set(RccCamera, false).Set(RccCanvas, false));
}

// The same switches as on foot, each the other way and in the same order:
// the walking rig goes before the driving camera comes.
HudState GameManager::Driving() const { return OnFoot().Inverted(); }

// Brenko with his camera and overlay, as the death groups' cut-scenes hide
// him and mission 4's last stage brings him back (his hit marker stays).
HudState GameManager::BrenkoInView() const {
    return HudState().Set(Brenko, true).Set(TpsCamera, true).Set(TpsCanvas, true);
}

// Brenko in view with his hit marker, as the siege scene hides him and
// afterdead brings him back; here the camera switches before him.
HudState GameManager::SiegeFighter() const {
    return HudState().Set(TpsCamera, true).Set(Brenko, true).Set(TpsHitmaker, true).Set(TpsCanvas, true);
}

// A named character's end scene, started while the player walks.
HudState GameManager::EndSceneHud() const {
    return HudState()
        .Set(RccCanvas, false)
        .Set(TpsCanvas, false)
        .Set(TpsCamera, false)
        .Set(TpsPalyer, false)
        .Set(TpsHitmaker, false);
}

HudState GameManager::StageButtons() const { return HudState().Set(pausebtn, true).Set(Restart, true); }

// Neither music button, and no pause or restart, while a cut-scene plays.
HudState GameManager::PlayControlsHidden() const {
    HudState state = HudState().Set(MusicOfBtn, false).Set(MusicOnBtn, false);
    return state.Then(StageButtons().Inverted());
}

// While the music plays, the button offered is the one that stops it.
HudState GameManager::MusicPlayingButtons() const {
    return HudState().Set(MusicOfBtn, true).Set(MusicOnBtn, false);
}

HudState GameManager::ChoicePanel() const {
    return HudState().Set(killorChipp, true).Set(Killbtn, true).Set(Chipbtn, true);
}

// The car's lights and driver figure, on while it is driven.
HudState GameManager::CarInUse() const {
    return HudState().Set(playerCs->Lights, true).Set(playerCs->Driver, true);
}

// The music pauses first; its buttons then go with pause and restart.
void GameManager::HidePlayControls() {
    MusicOf();
    PlayControlsHidden().Apply();
}

void GameManager::HideCaptions() {
    for (GameObject* caption : AniamtionText->children()) caption->SetActive(false);
}

}  // namespace brenko
