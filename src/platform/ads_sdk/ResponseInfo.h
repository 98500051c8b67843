#pragma once

#include <string>

namespace brenko {

// Where a loaded ad came from, for the log.
struct ResponseInfo {
    std::string responseId;

    std::string ToString() const { return "{ ResponseId: " + responseId + " }"; }
};

}  // namespace brenko
