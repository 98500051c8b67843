/*
 * Checks that coins::Add stops at the ends of the int32_t range instead of wrapping round, with
 * negative balances and amounts included.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "progress/Coins.h"

namespace brenko {
namespace {

constexpr int32_t kLowest = std::numeric_limits<int32_t>::min();
constexpr int32_t kHighest = std::numeric_limits<int32_t>::max();

struct Sum {
    int32_t balance, amount, expected;
};

class CoinsAddTest : public ::testing::TestWithParam<Sum> {};

TEST_P(CoinsAddTest, AddsWithinTheStoredRange) {
    EXPECT_EQ(coins::Add(GetParam().balance, GetParam().amount), GetParam().expected);
}

// The sums sit on both sides of the limit: kHighest - 500 plus 500 lands exactly on kHighest,
// while kHighest - 499 plus 500 is one past it and is held there. kLowest plus kHighest is -1 and
// needs no clamping.
INSTANTIATE_TEST_SUITE_P(Sums, CoinsAddTest,
                         ::testing::Values(Sum{0, 500, 500}, Sum{-1, 500, 499}, Sum{300, -500, -200},
                                           Sum{kHighest - 499, 500, kHighest}, Sum{kHighest, 500, kHighest},
                                           Sum{kHighest, kHighest, kHighest}, Sum{kLowest, -1, kLowest},
                                           Sum{kLowest, kLowest, kLowest}, Sum{kLowest, kHighest, -1},
                                           Sum{kHighest - 500, 500, kHighest}));

}  // namespace
}  // namespace brenko
