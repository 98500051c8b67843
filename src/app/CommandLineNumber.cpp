/*
 * Parses a whole argument as one decimal number within bounds, and words those bounds for
 * messages.
 */
#include "app/CommandLineNumber.h"

#include <charconv>

namespace brenko {

std::optional<uint64_t> CommandLineNumber::Read(const std::string& text, uint64_t least, uint64_t most) {
    uint64_t number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    // Comparing stop with end refuses trailing text: "12x" parses as 12 but stops at the x.
    if (text.empty() || text[0] == '-' || text[0] == '+' || error != std::errc() || stop != end) return std::nullopt;
    if (number < least || number > most) return std::nullopt;
    return number;
}

std::string CommandLineNumber::Range(uint64_t least, uint64_t most) {
    return "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
}

}  // namespace brenko
