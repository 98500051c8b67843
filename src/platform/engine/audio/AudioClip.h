#pragma once

#include <memory>
#include <vector>

namespace brenko {

// A sound ready to play: mono samples (-1 to 1) at `rate` samples a second,
// heard at `gain` times its samples. Clips of one sound share its samples.
struct AudioClip {
    int rate = 0;
    std::shared_ptr<const std::vector<float>> samples;
    float gain = 1;

    size_t size() const { return samples ? samples->size() : 0; }
    double seconds() const { return rate > 0 ? double(size()) / rate : 0; }
};

}  // namespace brenko
