#pragma once

#include <SDL.h>

namespace brenko {

// A finger's event as SDL makes it: `at` and `by` in whatever units the
// receiver takes (the window: fractions of it; past the window's fit: the
// picture's pixels).
inline SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, SDL_FPoint at, SDL_FPoint by = {0, 0}) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = at.x, event.tfinger.y = at.y;
    event.tfinger.dx = by.x, event.tfinger.dy = by.y;
    event.tfinger.pressure = 1;
    return event;
}

}  // namespace brenko
