#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brenko {

// The one reader of the numbers given on a command line (seeds, jobs, window
// sizes, trial counts): decimal digits only, no sign, no spaces, from
// `least` to `most`. Anything else, a number too large for 64 bits among
// them, is none, for the caller's usage message.
class CommandLineNumber {
public:
    static std::optional<uint64_t> Read(const std::string& text, uint64_t least = 0, uint64_t most = UINT64_MAX);
    // "a whole number from 1 to 1024", for the usage messages.
    static std::string Range(uint64_t least, uint64_t most);
};

}  // namespace brenko
