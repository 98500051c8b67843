/*
 * Describes a camera by its field of view, in a TypeInfo built once.
 */
#include "platform/engine/render/Camera.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& Camera::describe() {
    static const TypeInfo info = TypeBuilder<Camera>("Camera").Field("fieldOfView", &Camera::fieldOfView).Build();
    return info;
}

}  // namespace brenko
