#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The character kit's hit-marker effect: while enabled, each hit on an
// enemy is marked on screen for 0.25 s of game time.
class HitMarker : public Described<HitMarker> {
public:
    static constexpr double kShowSeconds = 0.25;

    // A hit now: marked from this frame until 0.25 s of game time later.
    void Show();
    bool showing() const;

    static const TypeInfo& describe();

private:
    double shownUntil_ = 0;
};

}  // namespace brenko
