#pragma once

#include <string>
#include <string_view>

namespace brenko {

// Finds the first key that an object of a data file gives twice
// ("health": 1000, "health": 7): the parser would keep the last without a
// word, and the designer's first value would be lost unseen.
class DuplicateKeys {
public:
    // "fights.enemyKinds[0]: \"health\" is given twice (1000, then 7)", or
    // empty when every key is given once. `bytes` is valid JSON.
    static std::string First(std::string_view bytes);
};

}  // namespace brenko
