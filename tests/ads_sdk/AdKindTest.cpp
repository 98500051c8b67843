/*
 * Checks that command words map to the right ad kinds and consent modes, and that near misses map
 * to nothing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "platform/ads_sdk/AdKind.h"
#include "platform/ads_sdk/ConsentMode.h"

namespace brenko {
namespace {

// The words of the scenario runner's `ads KIND ...` and `consent MODE` commands.

TEST(AdKindNames, EachRunnerWordNamesItsOwnKindAndBack) {
    const std::string_view words[] = {"banner", "interstitial", "appopen", "rewarded", "rewardedinterstitial"};
    // Two words that gave the same kind would leave this set smaller than kAdKindCount, and so
    // would a kind counted there but missing from the words above.
    std::set<AdKind> kinds;
    for (std::string_view word : words) {
        const auto kind = ParseAdKind(word);
        ASSERT_TRUE(kind.has_value()) << word;
        EXPECT_EQ(AdKindName(*kind), word);
        kinds.insert(*kind);
    }
    EXPECT_EQ(kinds.size(), kAdKindCount);
}

TEST(AdKindNames, UnknownWordsNameNoKind) {
    // Matching is exact, so a capital letter, an inner space or an empty word is enough to fail.
    for (std::string_view word : {"", "Banner", "video", "rewarded interstitial"}) {
        EXPECT_FALSE(ParseAdKind(word).has_value()) << word;
    }
}

TEST(ConsentModeNames, EachRunnerWordNamesItsMode) {
    const std::pair<std::string_view, ConsentMode> cases[] = {
        {"required", ConsentMode::Required},
        {"notrequired", ConsentMode::NotRequired},
        {"updatefail", ConsentMode::UpdateFail},
        {"formfail", ConsentMode::FormFail},
    };
    for (const auto& [word, mode] : cases) EXPECT_EQ(ParseConsentMode(word), mode) << word;
    // Neither a trailing space nor the ending shared by updatefail and formfail is accepted.
    EXPECT_FALSE(ParseConsentMode("required ").has_value());
    EXPECT_FALSE(ParseConsentMode("fail").has_value());
}

}  // namespace
}  // namespace brenko
