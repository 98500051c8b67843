#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The kill test's shopper on the main menu: each frame it goes on from the
// stored frame number and writes the next frame of the ledger (LedgerFlow)
// through the engine's stored settings, as the game's own components do.
class LedgerShopper : public Described<LedgerShopper> {
public:
    void Update() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
