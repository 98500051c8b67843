#pragma once

#include <cstdint>
#include <random>

namespace brenko {

// The ad network at its worst, for the simulated SDK: from one seed, a
// repeatable run of failed loads, failed shows and late answers. Each call
// draws the next decision. Main thread only.
//
// - A load (full-screen or banner) fails with kLoadFailure odds, whatever
//   its fill switch says (a switched-off fill still fails every load).
// - A show fails with kShowFailure odds.
// - A network answer (initialisation, loads, banner loads, consent) comes
//   late by a random number of real seconds, mostly short, now and then
//   long, so that answers overtake one another. The events of an ad on
//   screen are the SDK's own screen, not the network: they keep their order
//   and their timing.
class AdsChaos {
public:
    static constexpr double kLoadFailure = 0.3;
    static constexpr double kShowFailure = 0.25;
    static constexpr double kLongDelayOdds = 0.15;
    static constexpr double kShortDelayMaxSeconds = 1.5;
    static constexpr double kLongDelayMaxSeconds = 8.0;

    explicit AdsChaos(uint64_t seed) : random_(seed) {}

    bool FailsLoad() { return Chance(kLoadFailure); }
    bool FailsShow() { return Chance(kShowFailure); }
    // Real seconds added to a network answer's own latency.
    double ExtraDelaySeconds() {
        const double limit = Chance(kLongDelayOdds) ? kLongDelayMaxSeconds : kShortDelayMaxSeconds;
        return Uniform() * limit;
    }

private:
    // From 0 up to, not including, 1; the same on every machine.
    double Uniform() { return double(random_() >> 11) * (1.0 / 9007199254740992.0); }
    bool Chance(double odds) { return Uniform() < odds; }

    std::mt19937_64 random_;
};

}  // namespace brenko
