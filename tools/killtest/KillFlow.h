#pragma once

#include <cstdint>

namespace brenko {

class Game;
class Settings;

// What a reopened store holds, as a kill-test flow judges it.
struct KillVerdict {
    // The last whole frame the store holds, 0 before the first.
    int32_t frame = 0;
    // Every stored purchase has both its halves: the balance reduced and
    // the item owned, or neither.
    bool purchasesWhole = true;
    // The stored state is the one `frame` whole frames produced.
    bool wholeFrames = true;
};

// A flow of the game that the kill test runs in its child: every frame it
// buys, wins and changes settings through the game's own Settings calls,
// and it can tell from a store what frame it got to and whether that store
// is whole. The ledger flow (LedgerFlow) needs nothing but the menu; a flow
// through the garage's purchases is another implementation of this.
class KillFlow {
public:
    virtual ~KillFlow() = default;

    virtual const char* Name() const = 0;
    // In the child: starts the game and whatever drives it every frame.
    virtual void Start(Game& game) const = 0;
    virtual KillVerdict Judge(const Settings& store) const = 0;
};

}  // namespace brenko
