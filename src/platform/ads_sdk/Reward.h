#pragma once

#include <string>

namespace brenko {

// What a rewarded ad grants the player who watched it to the end.
struct Reward {
    std::string type;
    double amount = 0.0;
};

}  // namespace brenko
