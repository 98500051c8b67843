#include "mission/MissionRoles.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

// Lists the eight mission numbers by field name for the type system; the static table is built on
// the first call and the same one is returned ever after.
const TypeInfo& MissionRoles::describe() {
    using M = MissionRoles;
    static const TypeInfo info = TypeBuilder<M>("MissionRoles")
        .Field("startsInCar", &M::startsInCar)
        .Field("crash", &M::crash)
        .Field("endsInChoice", &M::endsInChoice)
        .Field("afterChoice", &M::afterChoice)
        .Field("puzzle", &M::puzzle)
        .Field("siege", &M::siege)
        .Field("instructed", &M::instructed)
        .Field("lockedCar", &M::lockedCar)
        .Build();
    return info;
}

}  // namespace brenko
