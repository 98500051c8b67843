#pragma once

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/engine/maths/Math.h"

namespace brenko {

// The shared random generator; one seed gives one sequence on every machine.
class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}

    void Seed(uint64_t seed) { engine_.seed(seed); }

    // A whole number from min up to, not including, max; min when max <= min.
    int Range(int min, int max) {
        if (max <= min) return min;
        uint64_t span = uint64_t(int64_t(max) - int64_t(min));
        return int(int64_t(min) + int64_t(engine_() % span));
    }

    // A number from 0 to 1.
    float Value() { return float(engine_() >> 11) * (1.0f / 9007199254740992.0f); }

    // A point on the sphere of radius 1, every direction equally likely.
    Vec3 OnUnitSphere() {
        float z = 2 * Value() - 1;
        float angle = 2 * 3.14159265f * Value();
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace brenko
