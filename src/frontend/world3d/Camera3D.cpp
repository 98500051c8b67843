/*
 * Tests and projects points in view space, where the camera looks along -z and depth is -v.z.
 */
#include "frontend/world3d/Camera3D.h"

#include <cmath>

namespace brenko {

bool Camera3D::Sees(Vec3 centre, float radius, float aspect) const {
    Vec3 v = View().Point(centre);
    float depth = -v.z;
    if (depth + radius < nearMetres || depth - radius > farMetres) return false;
    float tanY = std::tan(fovYDegrees * 3.14159265f / 360), tanX = tanY * aspect;
    // Distances to the side planes, which lean out by the half angles.
    float slackX = radius * std::sqrt(1 + tanX * tanX), slackY = radius * std::sqrt(1 + tanY * tanY);
    // The slack is the radius over the half angle's cosine: at 60 degrees and radius 1, about
    // 1.15.
    return std::fabs(v.x) <= depth * tanX + slackX && std::fabs(v.y) <= depth * tanY + slackY;
}

std::optional<SDL_FPoint> Camera3D::ToScreen(Vec3 world, SDL_Point size) const {
    Vec3 v = View().Point(world);
    // With nearMetres above zero this keeps the divisions below off zero; points beyond the sides
    // still return, outside the picture.
    if (-v.z < nearMetres) return std::nullopt;
    float aspect = float(size.x) / float(size.y);
    float f = 1 / std::tan(fovYDegrees * 3.14159265f / 360);
    float x = v.x * f / aspect / -v.z, y = v.y * f / -v.z;
    return SDL_FPoint{(x + 1) / 2 * float(size.x), (1 - y) / 2 * float(size.y)};
}

}  // namespace brenko
