#pragma once

#include <string>

namespace brenko {

// Why a load, a show or a consent step failed, as the ads SDK words it.
struct AdError {
    std::string message;

    // The text the game writes to its log.
    const std::string& ToString() const { return message; }
};

}  // namespace brenko
