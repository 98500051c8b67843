#pragma once

#include "platform/engine/maths/Math.h"

namespace brenko {

// Where a follow camera stands: `distance` behind and `height` above what
// it follows, turned the way that faces.
inline Pose FollowPose(const Pose& followed, float distance, float height) {
    return {followed.position + followed.rotation.Rotate({0, height, -distance}), followed.rotation};
}

}  // namespace brenko
