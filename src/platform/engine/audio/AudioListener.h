#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// Where the player hears from: a camera's ears, facing the way its object
// does. The active one (the first enabled on a shown object) sets which ear
// a positioned source is heard more in; it makes nothing louder or softer
// than the source's volume times the master volume, and one that is off
// mutes nothing (Mixer).
class AudioListener : public Described<AudioListener> {
public:
    static const TypeInfo& describe();
};

}  // namespace brenko
