/*
 * Passes the player's presses on to buttons and ads, and tells the listener, if there is one, of
 * those that count.
 */
#include "frontend/ButtonPress.h"

#include "frontend/AdsView.h"
#include "frontend/InputListener.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

bool PressButton(Button& button, InputListener* listener) {
    // A button that is not clickable is not reported, though Click still decides the result.
    if (button.Clickable() && listener) listener->Pressed(*button.gameObject());
    return button.Click();
}

void PressAd(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point picture, InputListener* listener) {
    SimulatedAdsSdk::Ending ending = AdsView::Click(ads, point, picture);
    if (listener && ending != SimulatedAdsSdk::Ending::None) listener->AdEnded(ending == SimulatedAdsSdk::Ending::Watched);
}

}  // namespace brenko
