#include "platform/kits/HitMarker.h"

#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& HitMarker::describe() {
    static const TypeInfo info = TypeBuilder<HitMarker>("HitMarker").Build();
    return info;
}

}  // namespace brenko
