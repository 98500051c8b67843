#pragma once

#include <stdexcept>

namespace brenko {

// A script line that cannot be run: unknown command, bad ref, wrong argument
// count. The runner reports it with FILE:LINE and exits with 2.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace brenko
