/*
 * Swaps the player from walking to the selected mission's middle cut-scene, which SKIpMid or
 * Puzzle later switches off again.
 */
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CharacterBrain.h"
#include "platform/kits/HitMarker.h"

namespace brenko {

namespace {
constexpr int kNoItem = -1;
}  // namespace

void GameManager::ShowEnterButton(bool shown) { Enter->SetActive(shown); }

// The walking controls go while the scene plays; the point goes for good.
void GameManager::StartMiddleScene(GameObject& point) {
    int n = LevelSelection::LevelNo;
    // MusicOf switches MusicOnBtn on, so both music buttons are hidden after it; in the other
    // order one would stay on screen.
    MusicOf();
    MusicOnBtn->SetActive(false);
    MusicOfBtn->SetActive(false);
    point.SetActive(false);
    TpsPalyer->SetActive(false);
    TpsCamera->SetEnabled(false);
    TpsCanvas->SetEnabled(false);
    TpsHitmaker->SetEnabled(false);
    (n == missionRoles.puzzle ? SkipPuzle : SkipMid)->SetActive(true);
    pausebtn->SetActive(false);
    Restart->SetActive(false);
    // Update now keeps the refill button hidden until SKIpMid sets this again.
    HEalthbool = false;
    FootArrow2[n]->SetActive(false);
    Brenko->GetComponent<CharacterBrain>()->SwitchRightHandItem(kNoItem);
    MidAniamtion[n]->SetActive(true);
}

}  // namespace brenko
