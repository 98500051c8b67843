#pragma once

#include <optional>

#include <SDL.h>

#include "frontend/world3d/Mat4.h"

namespace brenko {

// Where the 3D view looks from and to, and how wide; the frustum it sees
// to `farMetres`.
struct Camera3D {
    Vec3 eye{0, 10, -10};
    Vec3 target;
    float fovYDegrees = 60;
    float nearMetres = 0.3f;
    float farMetres = 250;

    Mat4 View() const { return Mat4::LookAt(eye, target); }
    Mat4 Projection(float aspect) const { return Mat4::Perspective(fovYDegrees, aspect, nearMetres, farMetres); }
    // Whether a ball of `radius` round `centre` can be seen at all: inside
    // the draw distance and the frustum's sides (`aspect` wide by high).
    bool Sees(Vec3 centre, float radius, float aspect) const;
    // Where `world` shows in a picture of `size` pixels, if in front.
    std::optional<SDL_FPoint> ToScreen(Vec3 world, SDL_Point size) const;
};

}  // namespace brenko
