#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/ScriptRef.h"
#include "app/runner/Script.h"

namespace brenko {

// A VALUE of a script line: a literal (integer, decimal, true/false, a
// quoted string, none, three numbers for a vector) or @REF for an object.
class ValueSpec {
public:
    // Reads one value from tokens[at...], moving `at` past it; throws
    // ScriptError when the tokens are not a value.
    static ValueSpec Parse(const std::vector<Token>& tokens, size_t& at);
    // A whole argument list that must be exactly one value.
    static ValueSpec ParseAll(const std::vector<Token>& tokens, size_t from);

    // The value now; nullopt (with `why`) when an @REF names nothing live.
    std::optional<Value> Resolve(Engine& engine, std::string& why) const;
    const std::string& text() const { return text_; }
    // The value itself when it is a literal, not an @REF.
    std::optional<Value> Literal() const;

private:
    Value literal_;
    std::optional<ScriptRef> ref_;
    std::string text_;
};

// The largest magnitude of a number that the game keeps as a float.
inline constexpr double kFloatLimit = std::numeric_limits<float>::max();

// A number token, or nullopt.
std::optional<double> ParseNumber(const std::string& text);

}  // namespace brenko
