#pragma once

#include "platform/engine/Described.h"

namespace brenko {

// Level selection in the menu scene.
class LevelSelection : public Described<LevelSelection> {
public:
    // The mission being played, carried from the menu into the play scene.
    static int LevelNo;

    static const TypeInfo& describe();
};

}  // namespace brenko
