#pragma once

#include <cstdint>
#include <vector>

#include "frontend/ScreenLayout.h"

namespace brenko {

class Engine;
class GameObject;
class Layout;

// The button a pad's D-pad has chosen in a menu or a panel. It steps
// through the buttons a click could reach this frame (drawn, clickable, not
// under a panel; over a panel, the topmost panel's own), in the order the
// layout lists them, round the ends; the
// window draws a ring round the chosen one.
class ButtonFocus {
public:
    explicit ButtonFocus(const Layout& layout) : layout_(layout) {}

    // `steps` on (positive) or back; from no chosen button, the first (or
    // the last) one.
    void Step(int steps, const std::vector<PlacedElement>& placed);
    // The chosen button while a click could still reach it.
    GameObject* Chosen(const std::vector<PlacedElement>& placed) const;
    // The chosen button while it is shown, to draw the ring round (the
    // elements placed before a frame may be gone after it).
    const GameObject* Shown(const Engine& engine) const;
    void Clear() { serial_ = 0; }

private:
    std::vector<const PlacedElement*> Reachable(const std::vector<PlacedElement>& placed) const;

    const Layout& layout_;
    uint64_t serial_ = 0;  // the chosen Button's, so that one removed is simply not found
};

}  // namespace brenko
