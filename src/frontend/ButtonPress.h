#pragma once

#include <SDL.h>

namespace brenko {

class Button;
class InputListener;
class SimulatedAdsSdk;

// A button clicked by the player, whichever hand clicked it (the pointer, a
// key, a pad, a finger): the listener, when there is one, hears it before
// the click, which may remove the button. True when the button took the
// click.
bool PressButton(Button& button, InputListener* listener);

// A press at `point` on the full-screen ad that covers a picture of size
// `picture`; the listener hears how it ended the ad, if it did.
void PressAd(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point picture, InputListener* listener);

}  // namespace brenko
