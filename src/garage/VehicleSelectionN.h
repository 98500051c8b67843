#pragma once

#include "platform/engine/Described.h"

namespace brenko {

// The garage's vehicle choice.
class VehicleSelectionN : public Described<VehicleSelectionN> {
public:
    // The vehicle last shown in the garage, carried into the play scene.
    static int _index;

    static const TypeInfo& describe();
};

}  // namespace brenko
