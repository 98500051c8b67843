/*
 * Describes the listener type by its name alone, building the description once, on the first call.
 */
#include "platform/engine/audio/AudioListener.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& AudioListener::describe() {
    static const TypeInfo info = TypeBuilder<AudioListener>("AudioListener").Build();
    return info;
}

}  // namespace brenko
