#pragma once

#include <SDL.h>

#include "platform/ads_sdk/SimulatedAdsSdk.h"

namespace brenko {

class Painter;

// The ads as a player sees them: a full-screen ad covers the game with its
// kind, a countdown and a close control; banners are strips at their
// placements; the consent form is a dialog. The SDK's answers stay the
// SDK's: the view only shows the SDK's countdown, and a click on the close
// control is the player's tap on it, which the SDK answers (closed, or
// watched once the countdown has run out, which is when rewarded kinds pay).
class AdsView {
public:
    void Draw(Painter& painter, const SimulatedAdsSdk& ads) const;
    // Whether a full-screen ad or the consent form takes the pointer.
    static bool Covers(const SimulatedAdsSdk& ads);
    // A click at `point` while an ad covers the screen; how the SDK ended the ad.
    static SimulatedAdsSdk::Ending Click(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point window);
    static SDL_FRect CloseControl(SDL_Point window);

private:
    void DrawBanners(Painter& painter, const SimulatedAdsSdk& ads, float scale) const;
    void DrawFullScreen(Painter& painter, const SimulatedAdsSdk& ads, float scale) const;
    void DrawConsent(Painter& painter, float scale) const;
};

}  // namespace brenko
