#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// Where the player hears from: a camera's ear. Sounds are not placed in the
// world, so a listener changes nothing of what is heard, and one that is
// off mutes nothing; the loudness of everything is the engine's master
// volume (Mixer).
class AudioListener : public Described<AudioListener> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
