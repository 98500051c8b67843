#pragma once

#include <string>

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// The minimap kit's route, drawn from a start point to a destination; both
// follow their objects as they move. `objective` says, in the player's
// words, what is to be done there ("Get in the car", "Beat the guards: 2
// left"); empty when nothing is to be reached (a cut-scene, a panel).
class MiniMapRoute : public Described<MiniMapRoute> {
public:
    Ref<GameObject> start;
    Ref<GameObject> destination;
    std::string objective;

    static const TypeInfo& describe();
};

}  // namespace brenko
