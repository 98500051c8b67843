/*
 * Places the camera, at each Update, from its target's world pose, a distance and a height.
 */
#include "platform/kits/CameraController.h"

#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/FollowPose.h"

namespace brenko {

void CameraController::Update() {
    // With no target or autoRotate off, the pose stays as it was, free for other code to set.
    if (!autoRotate || !target) return;
    transform().SetPose(FollowPose(target->transform.WorldPose(), distance, height));
}

const TypeInfo& CameraController::describe() {
    static const TypeInfo info = TypeBuilder<CameraController>("CameraController")
        .Field("autoRotate", &CameraController::autoRotate)
        .Field("target", &CameraController::target)
        .Field("distance", &CameraController::distance)
        .Field("height", &CameraController::height)
        .Build();
    return info;
}

}  // namespace brenko
