/*
 * Describes the camera, with fieldOfView as a stored field that is read and written directly.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& Camera::describe() {
    static const TypeInfo info = TypeBuilder<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView).Build();
    return info;
}

}  // namespace brenko
