/*
 * Steps the ledger one frame per update, keeping no frame counter in memory.
 */
#include "LedgerShopper.h"

#include "LedgerFlow.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

void LedgerShopper::Update() {
    Settings& store = engine().settings();
    // A store reopened at frame 41 goes on with 42.
    LedgerFlow::Write(store, LedgerFlow::Read(store).frame + 1);
}

const TypeInfo& LedgerShopper::describe() {
    static const TypeInfo info = TypeBuilder<LedgerShopper>("LedgerShopper").Build();
    return info;
}

}  // namespace brenko
