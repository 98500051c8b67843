#include "garage/VehicleSelectionN.h"

#include "platform/engine/Describe.h"

namespace brenko {

int VehicleSelectionN::_index = 0;

const TypeInfo& VehicleSelectionN::describe() {
    static const TypeInfo info = TypeBuilder<VehicleSelectionN>("VehicleSelectionN")
        .Static("_index", &VehicleSelectionN::_index)
        .Build();
    return info;
}

}  // namespace brenko
