/*
 * Describes the route's two object references to the type system by name, and lets either one be
 * empty.
 */
#include "platform/kits/MiniMapRoute.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& MiniMapRoute::describe() {
    static const TypeInfo info = TypeBuilder<MiniMapRoute>("MiniMapRoute")
        .Field("start", &MiniMapRoute::start).MayBeEmpty()
        .Field("destination", &MiniMapRoute::destination).MayBeEmpty()
        .Build();
    return info;
}

}  // namespace brenko
