#pragma once

#include <cstdint>
#include <set>
#include <utility>

namespace brenko {

class Engine;

// The window's physics reports: each frame it tests what moves (the driven
// car, the walking player, bodies in motion) against every shown collider,
// footprints on the ground, and queues a trigger enter when a pair starts to
// overlap with a trigger among them, a trigger exit when it stops, and a
// collision enter when two solid colliders meet; each report goes to both
// objects, as a physics engine sends them. The engine delivers them at its
// next physics step, as it does the runner's `enter`, `exit`, `collide`.
class OverlapReporter {
public:
    void Report(Engine& engine);

private:
    // Pairs of colliders by serial, the lower first.
    std::set<std::pair<uint64_t, uint64_t>> touching_;
};

}  // namespace brenko
