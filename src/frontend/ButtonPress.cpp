#include "frontend/ButtonPress.h"

#include "frontend/AdsView.h"
#include "frontend/InputListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

bool PressButton(Button& button, InputListener* listener) {
    if (button.Clickable() && listener) listener->Pressed(*button.gameObject());
    return button.Click();
}

void PressAd(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point picture, double realNow, InputListener* listener) {
    AdsView::Ending ending = AdsView::Click(ads, point, picture, realNow);
    if (listener && ending != AdsView::Ending::None) listener->AdEnded(ending == AdsView::Ending::Watched);
}

}  // namespace brenko
