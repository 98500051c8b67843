#pragma once

#include <cstdint>
#include <string>

namespace brenko {

// Revenue an ad earned, in millionths of the currency's unit.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

}  // namespace brenko
