/*
 * Recomputes the follow pose from the target's world pose each frame and applies it at once,
 * without smoothing.
 */
#include "platform/kits/CameraController.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/FollowPose.h"

namespace brenko {

void CameraController::Update() {
    // An unset or hidden target leaves the camera at its last pose.
    if (!autoRotate || !target || !target->activeInHierarchy()) return;
    Pose behind = FollowPose(target->transform.WorldPose(), distance, height);
    Pose now = transform().WorldPose();
    // Sets the pose only when position or rotation differs, so a resting target causes no repeated
    // writes.
    if (!(behind.position == now.position && behind.rotation == now.rotation)) transform().SetPose(behind);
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
