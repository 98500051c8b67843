#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/Described.h"

namespace brenko {

// A cut-scene: plays for `length` seconds of game time from the moment its
// object is shown, then runs its end bindings. Hidden before its end, it
// stops and ends nothing; shown again, it plays from its start.
class CutScene : public Described<CutScene> {
public:
    float length = 10;
    std::vector<std::function<void()>> onEnd;

    void OnEnable() override;
    // Seconds of game time played since it was last shown.
    double played() const;
    // Shown and not yet at its end (a scene whose end leaves it shown has
    // stopped playing all the same).
    bool playing() const;

    static const TypeInfo& describe();

private:
    Sequence Play();

    double shownAt_ = 0;
    bool ended_ = false;
};

}  // namespace brenko
