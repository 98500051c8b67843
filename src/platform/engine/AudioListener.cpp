/*
 * Describes the listener by name alone, adding no fields or operations of its own.
 */
#include "platform/engine/AudioListener.h"

#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& AudioListener::describe() {
    static const TypeInfo info = TypeBuilder<AudioListener>("AudioListener").Build();
    return info;
}

}  // namespace brenko
