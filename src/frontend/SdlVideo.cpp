#include "frontend/SdlVideo.h"

#include <cstdlib>
#include <string>

#include <SDL.h>

namespace brenko {

namespace {
constexpr const char* kHowToRun = "without a display, run it under Xvfb: xvfb-run -a brenko play ...";

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
}  // namespace

SdlVideo::SdlVideo(Need need) : need_(need) {
    SDL_SetMainReady();
    if (need_ == Offscreen) return;
    // SDL would fall back to a driver that shows nothing; a player needs a screen.
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY") && !Set("SDL_VIDEODRIVER"))
        throw NoDisplay(std::string("there is no display (DISPLAY is not set); ") + kHowToRun);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw NoDisplay(std::string("cannot open a window (") + SDL_GetError() + "); " + kHowToRun);
    // When the display named is gone, SDL falls back to a driver that draws
    // nowhere; unless one was asked for, that is no window for a player.
    std::string driver = SDL_GetCurrentVideoDriver();
    if (!Set("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        const char* display = std::getenv("DISPLAY");
        throw NoDisplay(std::string("cannot reach the display") + (Set("DISPLAY") ? std::string(" ") + display : "") +
                        " (SDL found only its " + driver + " driver); " + kHowToRun);
    }
}

SdlVideo::~SdlVideo() {
    if (need_ == Window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace brenko
