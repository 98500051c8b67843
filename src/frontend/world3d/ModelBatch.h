#pragma once

#include <vector>

#include "frontend/Colour.h"
#include "frontend/world3d/GlMesh.h"

namespace brenko {

// The shapes a 3D frame is drawn with: Walls are a box's four sides, with
// windows.
enum class Shape { Box, Cylinder, Sphere, Arrow, Walls, Count };

// One frame's instances, by shape: the solid ones (those that cast shadows
// apart), and the see-through ones drawn after them.
struct ModelBatch {
    static constexpr int kShapes = int(Shape::Count);

    std::vector<MeshInstance> solid[kShapes];
    std::vector<MeshInstance> casters[kShapes];
    std::vector<MeshInstance> clear[kShapes];

    // Whether what is added now casts its shadow (things far off do not:
    // their shadows would hardly show, and cost as much as near ones).
    bool shadowsHere = true;

    void Clear() {
        for (int i = 0; i < kShapes; ++i) solid[i].clear(), casters[i].clear(), clear[i].clear();
    }
    // A part: the shape scaled to `size`, turned and placed by `place` (a
    // frame whose origin is the part's middle).
    void Add(Shape shape, const Mat4& place, Colour colour, bool castsShadow = true, float glow = 0) {
        MeshInstance instance;
        instance.model = place;
        instance.colour[0] = colour.r / 255.0f, instance.colour[1] = colour.g / 255.0f;
        instance.colour[2] = colour.b / 255.0f, instance.colour[3] = colour.a / 255.0f;
        instance.glow = glow;
        auto& list = colour.a < 255 ? clear : castsShadow && shadowsHere ? casters : solid;
        list[int(shape)].push_back(instance);
    }
};

}  // namespace brenko
