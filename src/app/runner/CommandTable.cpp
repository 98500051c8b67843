/*
 * Checks the arguments of a script line and finds the compiler for it. Compile looks the verb up
 * in a map, except `expect`, whose subject is first held against the registered prefixes and
 * otherwise read as a ref. The Args checks throw ScriptError with the command, and often the words
 * before the bad one, quoted in the message.
 */
#include "app/runner/CommandTable.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "app/runner/Commands.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"

namespace brenko {

void Args::Count(size_t n) const {
    if (size() != n)
        throw ScriptError("`" + verb() + "` takes " + std::to_string(n) + " argument(s), got " + std::to_string(size()));
}

void Args::AtLeast(size_t n) const {
    if (size() < n)
        throw ScriptError("`" + verb() + "` takes at least " + std::to_string(n) + " argument(s), got " +
                          std::to_string(size()));
}

namespace {
// Streams the number because std::to_string would write 3600 as 3600.000000.
std::string Bound(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}
}  // namespace

// The line up to argument i, naming the command in a message about it.
std::string Args::Before(size_t i) const {
    // For `ads latency x`, Before(1) gives "`ads latency`": the verb and the arguments ahead of
    // the bad one.
    std::string text = "`" + verb();
    for (size_t k = 0; k < i; ++k) text += " " + (*this)[k];
    return text + "`";
}

double Args::Parsed(size_t i) const {
    auto number = ParseNumber((*this)[i]);
    if (!number) throw ScriptError(Before(i) + ": \"" + (*this)[i] + "\" is not a number");
    return *number;
}

// NaN and the infinities are outside every range.
double Args::Number(size_t i, double min, double max) const {
    double number = Parsed(i);
    // Written as a negated "inside" test because every comparison with NaN is false: `number < min
    // || number > max` would let it pass.
    if (!(number >= min && number <= max))
        throw ScriptError(Before(i) + ": expected a number from " + Bound(min) + " to " + Bound(max) + ", got \"" +
                          (*this)[i] + "\"");
    return number;
}

int64_t Args::WholeNumber(size_t i, int64_t min, int64_t max) const {
    double number = Parsed(i);
    // The range is tested before the cast below, which is undefined for a double that int64_t
    // cannot hold. A value such as 2.5 differs from its floor, 2, and is refused.
    if (!(number >= double(min) && number <= double(max)) || number != std::floor(number))
        throw ScriptError(Before(i) + ": expected a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got \"" + (*this)[i] + "\"");
    return int64_t(number);
}

float Args::Float(size_t i) const { return float(Number(i, -kFloatLimit, kFloatLimit)); }

// Parsed as an integer, not through Parsed, because a double cannot hold every 64-bit seed:
// 9007199254740993 would become 9007199254740992. from_chars takes no sign for an unsigned type,
// and the test on `end` refuses trailing text, as in `12x`.
uint64_t Args::Seed(size_t i) const {
    const std::string& text = (*this)[i];
    uint64_t seed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw ScriptError(Before(i) + ": expected a whole number from 0 to 18446744073709551615, got \"" + text + "\"");
    return seed;
}

ScriptRef Args::ObjectRef(size_t i) const {
    const std::string& text = (*this)[i];
    return ScriptRef::Parse(text.rfind('@', 0) == 0 ? text.substr(1) : text);
}

bool Args::OnOff(size_t i) const {
    if ((*this)[i] == "on") return true;
    if ((*this)[i] == "off") return false;
    throw ScriptError("`" + verb() + "`: expected on or off, got \"" + (*this)[i] + "\"");
}

// Adding a verb again replaces its compiler, whereas expect prefixes pile up in a list where the
// first match wins.
void CommandTable::Add(const std::string& verb, Compiler compile) { commands_[verb] = std::move(compile); }

void CommandTable::AddExpect(const std::string& prefix, Compiler compile) {
    expects_.emplace_back(prefix, std::move(compile));
}

Action CommandTable::Compile(const ScriptLine& line) const {
    // Args only refers to the line, so a compiler must copy whatever its action needs later.
    Args args(line);
    if (line.verb == "expect") return CompileExpect(args);
    auto it = commands_.find(line.verb);
    if (it == commands_.end()) throw ScriptError("unknown command \"" + line.verb + "\"");
    return it->second(args);
}

Action CommandTable::CompileExpect(const Args& args) const {
    args.AtLeast(1);
    const Token& subject = args.tokens()[0];
    // A quoted subject skips the prefixes and is read as a ref, which lets a script reach an
    // object whose name equals a registered subject.
    if (!subject.quoted)
        for (const auto& [prefix, compile] : expects_)
            if (subject.text == prefix || (prefix.back() == '.' && subject.text.rfind(prefix, 0) == 0))
                return compile(args);
    return CompileRefExpect(args);
}

const CommandTable& CommandTable::Shipped() {
    // Built once, on the first call, and shared by every line compiled afterwards.
    static const CommandTable table = [] {
        CommandTable t;
        AddAppCommands(t);
        AddInputCommands(t);
        AddDeviceCommands(t);
        AddExpectCommands(t);
        AddAdsCommands(t);
        AddWorldCommands(t);
        AddPictureCommands(t);
        return t;
    }();
    return table;
}

}  // namespace brenko
