#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace brenko {

// The kinds of ad the ads SDK serves. Their names are the words the scenario
// runner and the debug views use: "banner", "interstitial", "appopen",
// "rewarded", "rewardedinterstitial".
enum class AdKind { Banner, Interstitial, AppOpen, Rewarded, RewardedInterstitial };

inline constexpr std::size_t kAdKindCount = 5;

constexpr std::size_t AdKindIndex(AdKind kind) { return static_cast<std::size_t>(kind); }

// Rewarded kinds pay the player through a reward handler and report revenue.
constexpr bool IsRewardedKind(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

std::string_view AdKindName(AdKind kind);

// The kind with that name, or none for an unknown name.
std::optional<AdKind> ParseAdKind(std::string_view name);

}  // namespace brenko
