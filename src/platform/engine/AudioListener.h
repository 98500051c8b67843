#pragma once

#include "platform/engine/Described.h"

namespace brenko {

// Where the player hears from: the sounds reach the player only through an
// enabled listener on a shown object. The loudness of everything is the
// engine's master volume.
class AudioListener : public Described<AudioListener> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
