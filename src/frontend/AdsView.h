#pragma once

#include <SDL.h>

namespace brenko {

class Painter;
class SimulatedAdsSdk;

// The ads as a player sees them: a full-screen ad covers the game with its
// kind, a countdown and a close control; banners are strips at their
// placements; the consent form is a dialog. The SDK's answers stay the
// SDK's: the view only shows, and a click on the close control closes (or,
// once the countdown has run out, finishes watching, which is when rewarded
// kinds pay).
class AdsView {
public:
    // Real seconds a full-screen ad plays before it counts as watched.
    static constexpr double kAdSeconds = 5;

    void Draw(Painter& painter, const SimulatedAdsSdk& ads, double realNow) const;
    // Whether a full-screen ad or the consent form takes the pointer.
    static bool Covers(const SimulatedAdsSdk& ads);
    enum class Ending { None, Watched, Closed };
    // A click at `point` while an ad covers the screen; how it ended the ad.
    static Ending Click(SimulatedAdsSdk& ads, SDL_FPoint point, SDL_Point window, double realNow);
    static SDL_FRect CloseControl(SDL_Point window);

private:
    void DrawBanners(Painter& painter, const SimulatedAdsSdk& ads, float scale) const;
    void DrawFullScreen(Painter& painter, const SimulatedAdsSdk& ads, double realNow, float scale) const;
    void DrawConsent(Painter& painter, float scale) const;
};

}  // namespace brenko
