#pragma once

#include <cmath>
#include <cstdint>

#include "frontend/WorldColours.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

// Tufts of grass scattered over the ground on a fixed grid, the same ones
// every frame in both views, so that the ground is seen to pass under what
// moves. Each cell of the grid holds one tuft at a place of its own.
struct GroundMarks {
    static constexpr float kSpacing = 7;
    static constexpr Colour kColour = kGroundColour.Darker(0.82f);

    // Calls `mark(position, turnDegrees)` for every tuft within `reach`
    // metres (on each axis) of `centre`.
    template <typename Mark>
    static void Near(Vec3 centre, float reach, Mark&& mark) {
        int x0 = int(std::floor((centre.x - reach) / kSpacing)), x1 = int(std::ceil((centre.x + reach) / kSpacing));
        int z0 = int(std::floor((centre.z - reach) / kSpacing)), z1 = int(std::ceil((centre.z + reach) / kSpacing));
        for (int i = x0; i <= x1; ++i)
            for (int j = z0; j <= z1; ++j) {
                uint32_t h = uint32_t(i) * 73856093u ^ uint32_t(j) * 19349663u;
                float dx = float(h % 97) / 97 * kSpacing, dz = float((h / 97) % 89) / 89 * kSpacing;
                mark(Vec3{float(i) * kSpacing + dx, 0, float(j) * kSpacing + dz}, float(h % 180));
            }
    }
};

}  // namespace brenko
