#pragma once

#include <cstdint>

#include "platform/engine/store/Settings.h"

namespace brenko::coins {

// A stored balance with `amount` added (or taken, when negative). The sum
// stays within the 32-bit range the store keeps: a balance already near
// its end (a damaged store) stops there instead of wrapping around.
int32_t Add(int32_t balance, int32_t amount);

// The one way the stored "TotalCash" changes: by `amount` (a price is a
// negative amount), through Add.
void Change(Settings& settings, int32_t amount);

}  // namespace brenko::coins
