/*
 * Looks a word up in a fixed table by exact, case-sensitive comparison, so "Required" gives no
 * mode while "required" gives ConsentMode::Required.
 */
#include "platform/ads_sdk/ConsentMode.h"

#include <array>
#include <utility>

namespace brenko {

std::optional<ConsentMode> ParseConsentMode(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, ConsentMode>, 4> kModes{{
        {"required", ConsentMode::Required},
        {"notrequired", ConsentMode::NotRequired},
        {"updatefail", ConsentMode::UpdateFail},
        {"formfail", ConsentMode::FormFail},
    }};
    for (const auto& [word, mode] : kModes) {
        if (word == name) return mode;
    }
    return std::nullopt;
}

}  // namespace brenko
