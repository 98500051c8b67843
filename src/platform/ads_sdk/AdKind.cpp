/*
 * Turns ad kinds into their names and back through one shared table.
 */
#include "platform/ads_sdk/AdKind.h"

#include <array>

namespace brenko {

namespace {

// Order must follow the enum, since positions are cast both ways: "appopen" at 2 is AppOpen.
constexpr std::array<std::string_view, kAdKindCount> kNames{
    "banner", "interstitial", "appopen", "rewarded", "rewardedinterstitial"};

}  // namespace

std::string_view AdKindName(AdKind kind) { return kNames[AdKindIndex(kind)]; }

std::optional<AdKind> ParseAdKind(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<AdKind>(i);
    }
    return std::nullopt;
}

}  // namespace brenko
