#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>

#include "app/runner/Runner.h"
#include "progress/Coins.h"
#include "window/recording/Replay.h"

// This test program is a build of the game with one rule changed on
// purpose: coins added to the balance (the menu's extra-coins reward) come
// with one coin more. The linker takes this Add in place of the game's own.
namespace brenko::coins {
int32_t Add(int32_t balance, int32_t amount) {
    int64_t sum = int64_t(balance) + amount + (amount > 0 ? 1 : 0);
    return int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace brenko::coins

namespace brenko {
namespace {

// The window test's recording took the extra-coins reward; in this build
// the balance it left is not the recorded one, and the replay says so.
TEST(ReplayWithAChangedRule, FailsAtTheStoredBalance) {
    std::ostringstream out, err;
    int exit = Runner(RunnerOptions{}, out, err).Run({RecordedPlay()});
    EXPECT_EQ(exit, Runner::kFailed) << out.str() << err.str();
    EXPECT_NE(out.str().find("FAIL " + RecordedPlay() + ":"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("pref TotalCash == "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace brenko
