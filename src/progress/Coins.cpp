/*
 * Adds in 64 bits, where two 32-bit values cannot overflow, then clamps back to 32 bits.
 */
#include "progress/Coins.h"

#include <algorithm>
#include <limits>

namespace brenko::coins {

int32_t Add(int32_t balance, int32_t amount) {
    int64_t sum = int64_t(balance) + amount;
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace brenko::coins
