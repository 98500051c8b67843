#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class GameObject;

// The minimap kit's route, drawn from a start point to a destination; both
// follow their objects as they move.
class MiniMapRoute : public Described<MiniMapRoute> {
public:
    Ref<GameObject> start;
    Ref<GameObject> destination;

    static const TypeInfo& describe();
};

}  // namespace brenko
