#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>

#include "frontend/HudView.h"
#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;

// The phone's on-screen controls, worked where the HUD drew them by the
// mouse or by fingers, several at once (the wheel and a pedal; the stick
// and, beside it, the Fire button): pressed and held, the steering wheel
// and the tilt bar steer by how far right or left of their middle the
// pointer is, the arrow buttons steer full left or right, the pedals hold
// the throttle full on or full back, and the walking stick on foot holds
// both axes by how far off its middle the pointer is (up walks ahead).
// While a control is held its axis overrides the keys'; letting go hands
// the axis back to them.
class OnScreenControls {
public:
    // The mouse among the fingers (SDL's finger ids are never negative).
    static constexpr int64_t kMouse = -1;

    // The mouse's events: true when the event went to a control (a press
    // on one, or the motion and release of the held one).
    bool Handle(const SDL_Event& event, const std::vector<HudView::Control>& drawn,
                const std::vector<PlacedElement>& placed, bool covered);
    // A pointer (the mouse or a finger) put down at `at`: true when it went
    // onto a control. A press on a UI element drawn over a control (a
    // panel), or while `covered` (a full-screen ad is up), is not the
    // control's.
    bool Press(int64_t pointer, SDL_FPoint at, const std::vector<HudView::Control>& drawn,
               const std::vector<PlacedElement>& placed, bool covered);
    // True when the pointer holds a control.
    bool Move(int64_t pointer, SDL_FPoint at);
    bool Release(int64_t pointer);
    // Once per frame, after the keys have set the axes.
    void Apply(Engine& engine) const;

    bool holding() const { return !held_.empty(); }

private:
    struct Held {
        HudView::Control control;
        float across = 0, down = 0;  // -1..1 off the control's middle
    };

    std::map<int64_t, Held> held_;
};

}  // namespace brenko
