/*
 * Hands a scene object's world pose to a rigid body as its move target.
 */
#include "world/MoveRbObjects.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

void MoveRbObjects::MovePosAndRot(Rigidbody* body, const GameObject* pose) {
    // A body whose own object is gone counts as missing too.
    if (!body || !Alive(body->gameObject()) || !Alive(pose)) return;
    Pose target = pose->transform.WorldPose();
    body->MovePosition(target.position);
    body->MoveRotation(target.rotation);
}

}  // namespace brenko
