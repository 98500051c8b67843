#include "platform/kits/CameraController.h"

#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& CameraController::describe() {
    static const TypeInfo info =
        TypeBuilder<CameraController>("CameraController").Field("autoRotate", &CameraController::autoRotate).Build();
    return info;
}

}  // namespace brenko
