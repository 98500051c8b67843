/*
 * Turns values into text and compares them for checks. Both work by the kind of value held:
 * numbers are compared as doubles, references are reduced to the object they name, and what
 * remains uses the variant's own equality.
 */
#include "platform/engine/core/Values.h"

#include <cmath>
#include <sstream>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

namespace {
constexpr double kTolerance = 1e-4;

// Six significant digits: 3.0 gives 3, the same text as the integer, and 1234567.0 gives
// 1.23457e+06.
std::string FormatNumber(double d) {
    std::ostringstream out;
    out.precision(6);
    out << d;
    return out.str();
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // A quote or backslash inside the text gets a backslash before it, so the closing quote
        // stays recognisable.
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Leaves out untouched and returns false for other kinds; a bool does not count as a number.
bool AsNumber(const Value& v, double& out) {
    if (auto i = std::get_if<int64_t>(&v)) return out = double(*i), true;
    if (auto d = std::get_if<double>(&v)) return out = *d, true;
    return false;
}
}  // namespace

std::string FormatValue(const Value& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return FormatNumber(d); }
        std::string operator()(const std::string& s) const { return Quote(s); }
        std::string operator()(Vec3 v) const {
            return "(" + FormatNumber(v.x) + " " + FormatNumber(v.y) + " " + FormatNumber(v.z) + ")";
        }
        std::string operator()(GameObject* o) const { return o ? "@" + o->name : "none"; }
        std::string operator()(Component* c) const {
            return c ? "@" + c->gameObject()->name + ":" + c->typeInfo().name : "none";
        }
    };
    return std::visit(Visitor{}, value);
}

GameObject* ObjectOf(const Value& value) {
    if (auto o = std::get_if<GameObject*>(&value)) return *o;
    if (auto c = std::get_if<Component*>(&value)) return *c ? (*c)->gameObject() : nullptr;
    return nullptr;
}

bool ValuesEqual(const Value& a, const Value& b) {
    double x, y;
    // Integer 1 equals 1.00005 but not 1.0002. The tolerance is absolute, whatever the size of the
    // numbers.
    if (AsNumber(a, x) && AsNumber(b, y)) return std::fabs(x - y) <= kTolerance;
    if (auto va = std::get_if<Vec3>(&a)) {
        auto vb = std::get_if<Vec3>(&b);
        return vb && std::fabs(va->x - vb->x) <= kTolerance &&
               std::fabs(va->y - vb->y) <= kTolerance && std::fabs(va->z - vb->z) <= kTolerance;
    }
    bool aIsRef = std::holds_alternative<GameObject*>(a) || std::holds_alternative<Component*>(a);
    bool bIsRef = std::holds_alternative<GameObject*>(b) || std::holds_alternative<Component*>(b);
    // Two null references are equal here too, since both name no object.
    if (aIsRef && bIsRef) return ObjectOf(a) == ObjectOf(b);
    // An empty value and a null reference both count as none, and none equals nothing but none.
    bool aNone = std::holds_alternative<std::monostate>(a) || (aIsRef && !ObjectOf(a));
    bool bNone = std::holds_alternative<std::monostate>(b) || (bIsRef && !ObjectOf(b));
    if (aNone || bNone) return aNone && bNone;
    // Left are bools, strings and pairs of different kinds; variants holding different
    // alternatives compare unequal, so true is not 1.
    return a == b;
}

}  // namespace brenko
