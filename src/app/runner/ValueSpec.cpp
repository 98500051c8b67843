/*
 * Turns script tokens into a value, either a literal or an @REF. Parse picks the kind from the
 * first token and moves the caller's index past what it used; ParseAll wraps it and refuses
 * leftover tokens. Literals are settled and range-checked while parsing, whereas an @REF is kept
 * in parsed form and looked up at each Resolve, so its answer can change between calls.
 */
#include "app/runner/ValueSpec.h"

#include <charconv>
#include <cmath>

#include "app/runner/ScriptError.h"
#include "content/ContentLimits.h"

namespace brenko {

namespace {
// The whole token must be used up: "12x" and "1.5" leave characters over and give nullopt, as does
// a number too large for int64_t.
std::optional<int64_t> ParseInteger(const std::string& text) {
    int64_t value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void NeedFinite(double number, const std::string& text, double limit) {
    // The negated <= also refuses NaN, which compares false with any limit; from_chars reads "nan"
    // and "inf" as numbers.
    if (!(std::fabs(number) <= limit))
        throw ScriptError("\"" + text + "\" is not a finite number" +
                          (std::isfinite(number) ? " that a float can hold" : ""));
}
// A vector is a place or a speed: within the world's bound, metres or
// metres a second.
void NeedWithinTheWorld(const std::string& text) {
    // The dereference needs text that ParseNumber accepts, so call this only for tokens already
    // known to be numbers.
    if (std::fabs(*ParseNumber(text)) > ContentLimits::kWorldMetres)
        throw ScriptError("\"" + text + "\" is beyond the world's bound (1,000,000 either way)");
}
}  // namespace

std::optional<double> ParseNumber(const std::string& text) {
    double value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

ValueSpec ValueSpec::Parse(const std::vector<Token>& tokens, size_t& at) {
    if (at >= tokens.size()) throw ScriptError("expected a value");
    const Token& token = tokens[at++];
    ValueSpec spec;
    spec.text_ = token.quoted ? "\"" + token.text + "\"" : token.text;
    if (token.quoted) {
        spec.literal_ = token.text;
    } else if (token.text == "true" || token.text == "false") {
        spec.literal_ = token.text == "true";
    } else if (token.text == "none") {
        spec.literal_ = std::monostate{};
    } else if (token.text.size() > 1 && token.text[0] == '@') {
        spec.ref_ = ScriptRef::Parse(token.text.substr(1));
    } else if (auto number = ParseNumber(token.text)) {
        auto numberAt = [&tokens](size_t k) {
            return k < tokens.size() && !tokens[k].quoted ? ParseNumber(tokens[k].text) : std::nullopt;
        };
        // "1 2 3" becomes one vector, but of "1 2" only the 1 is taken and the 2 is left for the
        // caller.
        if (numberAt(at) && numberAt(at + 1)) {
            double y = *numberAt(at), z = *numberAt(at + 1);
            NeedFinite(*number, token.text, kFloatLimit);
            NeedFinite(y, tokens[at].text, kFloatLimit);
            NeedFinite(z, tokens[at + 1].text, kFloatLimit);
            for (size_t k : {at - 1, at, at + 1}) NeedWithinTheWorld(tokens[k].text);
            spec.literal_ = Vec3{float(*number), float(y), float(z)};
            spec.text_ += " " + tokens[at].text + " " + tokens[at + 1].text;
            at += 2;
        } else if (auto integer = ParseInteger(token.text)) {
            // "5" stays an integer and "5.0" becomes a decimal, as does 9223372036854775808, which
            // is one past int64_t.
            spec.literal_ = *integer;
        } else {
            NeedFinite(*number, token.text, std::numeric_limits<double>::max());
            spec.literal_ = *number;
        }
    } else {
        throw ScriptError("\"" + token.text + "\" is not a value (number, true/false, \"text\", none, x y z or @REF)");
    }
    return spec;
}

ValueSpec ValueSpec::ParseAll(const std::vector<Token>& tokens, size_t from) {
    size_t at = from;
    ValueSpec spec = Parse(tokens, at);
    if (at != tokens.size()) throw ScriptError("unexpected \"" + tokens[at].text + "\" after the value");
    return spec;
}

std::optional<Value> ValueSpec::Literal() const {
    if (ref_) return std::nullopt;
    return literal_;
}

std::optional<Value> ValueSpec::Resolve(Engine& engine, std::string& why) const {
    if (!ref_) return literal_;
    auto target = ref_->Resolve(engine, why);
    if (!target) return std::nullopt;
    GameObject* object = target->Object();
    if (!object) {
        why = ref_->text() + " names no object";
        return std::nullopt;
    }
    // The component is tried first, because a component target also yields an object and would
    // otherwise lose its type.
    if (Component* c = target->AsComponent()) return Value(c);
    return Value(object);
}

}  // namespace brenko
