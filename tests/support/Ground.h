#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/maths/Math.h"

namespace brenko {

// How far `p` lies from the segment a-b across the ground (x and z).
inline float GroundDistanceToSegment(Vec3 p, Vec3 a, Vec3 b) {
    Vec3 ab = b - a, ap = p - a;
    float length2 = ab.x * ab.x + ab.z * ab.z;
    float t = length2 > 0 ? std::clamp((ap.x * ab.x + ap.z * ab.z) / length2, 0.0f, 1.0f) : 0;
    Vec3 nearest = a + ab * t;
    return std::hypot(p.x - nearest.x, p.z - nearest.z);
}

}  // namespace brenko
