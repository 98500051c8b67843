/*
 * Hands out and recycles the slots that handles point to, using the generation to tell a slot's
 * successive targets apart.
 */
#include "platform/engine/core/Ref.h"

namespace brenko {

std::vector<Handles::Slot> Handles::slots_(1);
std::vector<uint32_t> Handles::free_;

Handles::Id Handles::Acquire(void* target) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back(Slot{});
    }
    slots_[index].target = target;
    return Id{index, slots_[index].generation};
}

void Handles::Release(Id id) {
    // A second Release of the same Id stops here, so a slot cannot enter free_ twice and serve two
    // targets.
    if (id.index == 0 || slots_[id.index].generation != id.generation) return;
    Slot& slot = slots_[id.index];
    slot.target = nullptr;
    ++slot.generation;
    free_.push_back(id.index);
}

}  // namespace brenko
