#pragma once

#include <stdexcept>

namespace brenko {

// A designer data file that cannot be used; the message names the file, the
// entry and what is wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brenko
