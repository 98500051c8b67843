/*
 * Keeps two bindings, a finder function and a type description, through which callers reach the
 * implementing controller without knowing its type.
 */
#include "world/MissionController.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

namespace {
MissionController* (*findCurrent)() = nullptr;
const TypeInfo* controllerType = nullptr;
}  // namespace

MissionController* MissionController::Current() { return findCurrent ? findCurrent() : nullptr; }

void MissionController::FindCurrentWith(MissionController* (*find)()) { findCurrent = find; }

const TypeInfo& MissionController::describe() {
    static const TypeInfo unbound = TypeBuilder<MissionController>("MissionController").Build();
    // The binding is checked on each call, so one made later still takes effect.
    return controllerType ? *controllerType : unbound;
}

// Only the address is kept, so `controller` must outlive its use here.
void MissionController::DescribeAs(const TypeInfo& controller) { controllerType = &controller; }

}  // namespace brenko
