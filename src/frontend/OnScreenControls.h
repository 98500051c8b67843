#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "frontend/HudView.h"
#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;

// The phone's on-screen driving controls, worked by mouse where the HUD drew
// them: pressed and held, the steering wheel and the tilt bar steer by how
// far right or left of their middle the pointer is, the arrow buttons steer
// full left or right, and the pedals hold the throttle full on or full back.
// While a control is held its axis overrides the keys'; letting go hands
// the axis back to them.
class OnScreenControls {
public:
    // True when the event went to a control (a press on one, or the
    // motion and release of the held one). A press on a UI element drawn
    // over a control (a panel), or while `covered` (a full-screen ad is
    // up), is not the control's.
    bool Handle(const SDL_Event& event, const std::vector<HudView::Control>& drawn,
                const std::vector<PlacedElement>& placed, bool covered);
    // Once per frame, after the keys have set the axes.
    void Apply(Engine& engine) const;

    bool holding() const { return held_.has_value(); }

private:
    void Follow(SDL_FPoint at);

    std::optional<HudView::Control> held_;
    float steering_ = 0, throttle_ = 0;
};

}  // namespace brenko
