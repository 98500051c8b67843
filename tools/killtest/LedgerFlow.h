#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "KillFlow.h"

namespace brenko {

class Settings;

// The kill test's ledger: what a shopper on the main menu keeps, frame by
// frame, as a pure function of the frame number, so that a store can be
// checked against what some whole number of frames produced.
//
// Frame f (from 1) buys item f % kItems when it is not owned and sells it
// back at its price when it is (so purchases go on for ever over a fixed
// set of the garage's keys), wins 2500 coins in frame 1 and every 100th
// frame, and sets the control scheme, the music volume and a note from f.
// The balance starts at the menu's grant of 500 coins.
class LedgerFlow final : public KillFlow {
public:
    static constexpr int kItems = 8;

    struct State {
        int32_t frame = 0;
        int32_t wins = 0;
        int32_t cash = 0;
        std::array<bool, kItems> owned{};
        int32_t control = 0;
        float music = 0;
        std::string note;

        bool operator==(const State&) const = default;
    };

    static State At(int32_t frame);
    // Frame `frame`'s writes: the whole state at it (keys it leaves as they
    // were cost nothing).
    static void Write(Settings& store, int32_t frame);
    static State Read(const Settings& store);
    // The balance matches the wins and the items owned.
    static bool PurchasesWhole(const State& state);

    const char* Name() const override { return "ledger"; }
    void Start(Game& game) const override;
    KillVerdict Judge(const Settings& store) const override;
};

}  // namespace brenko
