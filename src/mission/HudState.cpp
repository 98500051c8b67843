/*
 * Switch lists are built and inverted by value, so nothing in the scene changes until Apply calls
 * each entry's stored function in list order.
 */
#include "mission/HudState.h"

namespace brenko {

HudState& HudState::Then(const HudState& next) {
    entries_.insert(entries_.end(), next.entries_.begin(), next.entries_.end());
    return *this;
}

HudState HudState::Inverted() const {
    HudState inverted = *this;
    for (Entry& entry : inverted.entries_) entry.on = !entry.on;
    return inverted;
}

void HudState::Apply() const {
    for (const Entry& entry : entries_) entry.apply(entry.field, entry.on);
}

}  // namespace brenko
