/*
 * Reads typed values out of a parsed JSON tree and turns a wrong shape, type or range into a
 * ContentError that gives the file and the path of the key. The typed readers go through Child,
 * which notes the key in the shared read log and fails when it is missing; Has notes it too but
 * does not fail. Nested entries carry the same file name and log and a longer path. Entries hold
 * pointers into the tree, so the tree and the log must outlive them.
 */
#include "content/ContentEntry.h"

#include <cmath>
#include <limits>
#include <map>

#include "content/ContentLimits.h"
#include "content/ContentReadLog.h"

namespace brenko {

namespace {

// 2147483647 as "2,147,483,647".
std::string Grouped(int64_t value) {
    // Adding 1 before negating keeps the smallest int64_t from overflowing: -5 gives -(-4) + 1 =
    // 5, with the last 1 added unsigned.
    std::string digits = std::to_string(value < 0 ? -(value + 1) + uint64_t(1) : uint64_t(value));
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: ten digits get one before
        // positions 1, 4 and 7.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

}  // namespace

ContentEntry::ContentEntry(const nlohmann::json& node, std::string file, std::string path, ContentReadLog* log)
    : node_(&node), file_(std::move(file)), path_(std::move(path)), log_(log) {}

void ContentEntry::Fail(const std::string& what) const {
    throw ContentError(file_ + ": " + (path_.empty() ? "top level" : path_) + ": " + what);
}

std::string ContentEntry::ChildPath(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

ContentEntry ContentEntry::At(const nlohmann::json& child, const std::string& key) const {
    return ContentEntry(child, file_, ChildPath(key), log_);
}

const nlohmann::json& ContentEntry::Child(const std::string& key) const {
    if (!node_->is_object()) Fail("expected an object");
    // Noted before the lookup, so a key that is asked for but absent still counts as known.
    if (log_) log_->Asked(*node_, key);
    auto it = node_->find(key);
    // The key has no node of its own here, so the parent stands in; only the longer path matters
    // to the message.
    if (it == node_->end()) At(*node_, key).Fail("missing");
    return *it;
}

bool ContentEntry::Has(const std::string& key) const {
    // Something that is not an object has no keys: the answer is false and nothing is logged,
    // where Child would fail.
    if (!node_->is_object()) return false;
    if (log_) log_->Asked(*node_, key);
    return node_->contains(key);
}

ContentEntry ContentEntry::operator[](const std::string& key) const {
    ContentEntry entry = At(Child(key), key);
    if (!entry.node_->is_object()) entry.Fail("expected an object");
    return entry;
}

std::vector<ContentEntry> ContentEntry::List(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_array()) At(child, key).Fail("expected a list");
    int64_t most = ContentLimits::MostItems(key);
    // Checked before the entries are built, so an overlong list costs no copies of file name and
    // path.
    if (int64_t(child.size()) > most)
        At(child, key).Fail("holds " + Grouped(int64_t(child.size())) + " items; at most " + Grouped(most) +
                            " are allowed");
    std::vector<ContentEntry> entries;
    for (size_t i = 0; i < child.size(); ++i)
        entries.emplace_back(child[i], file_, ChildPath(key) + "[" + std::to_string(i) + "]", log_);
    return entries;
}

double ContentEntry::Number(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_number()) At(child, key).Fail("expected a number");
    double value = child.get<double>();
    // The value stays a double, but this bound keeps a later cast to float from overflowing.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
        At(child, key).Fail("expected a number within a float's range (at most 3.4e38 either way)");
    return value;
}

float ContentEntry::Metres(const std::string& key) const {
    double value = Number(key);
    if (std::fabs(value) > ContentLimits::kWorldMetres)
        At(Child(key), key).Fail("expected metres from -1,000,000 to 1,000,000 (the world's bound)");
    return float(value);
}

int ContentEntry::Int(const std::string& key, int64_t least, int64_t most) const {
    const nlohmann::json& child = Child(key);
    std::string range = "expected a whole number from " + Grouped(least) + " to " + Grouped(most);
    if (!child.is_number_integer()) At(child, key).Fail(range);
    // Large positive numbers arrive unsigned: compare each kind on its own
    // terms, so that no value is cut short on its way in.
    bool fits;
    // The parser stores whole numbers without a minus sign as unsigned; read as int64_t,
    // 18446744073709551615 would turn into -1 and could pass the range.
    if (child.is_number_unsigned()) {
        uint64_t value = child.get<uint64_t>();
        // A negative bound must not be cast to unsigned, where it would become huge: a negative
        // most rejects the value, and a least of 0 or below is met by any unsigned one.
        fits = most >= 0 && value <= uint64_t(most) && (least <= 0 || value >= uint64_t(least));
    } else {
        int64_t value = child.get<int64_t>();
        fits = value >= least && value <= most;
    }
    if (!fits) At(child, key).Fail(child.dump() + " is out of range: " + range);
    // The narrowing keeps the value only while least and most lie within int, as the defaults do.
    return int(child.get<int64_t>());
}

int ContentEntry::Count(const std::string& key, int least) const {
    std::optional<int64_t> most = ContentLimits::MostCount(key);
    // The limit is looked up by key name, so a key without one fails here before its value is
    // read.
    if (!most) At(*node_, key).Fail("is no count the content limits know");
    return Int(key, least, *most);
}

bool ContentEntry::Bool(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_boolean()) At(child, key).Fail("expected true or false");
    return child.get<bool>();
}

std::string ContentEntry::String(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_string()) At(child, key).Fail("expected a string");
    return child.get<std::string>();
}

void ContentEntry::FailChoice(const std::string& key, const std::string& name,
                              const std::vector<std::string_view>& names) const {
    std::string expected;
    // The last of several names is joined with " or " and those between with ", "; a single name
    // stands alone.
    for (size_t i = 0; i < names.size(); ++i)
        expected += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + std::string(names[i]);
    Fail(key + " \"" + name + "\": expected " + expected);
}

void ContentEntry::UniqueNames(const std::vector<ContentEntry>& entries, const std::string& key) {
    std::map<std::string, const ContentEntry*> seen;
    for (const ContentEntry& entry : entries) {
        std::string name = entry.String(key);
        // emplace keeps the first entry when the name is taken, so the error is raised at the
        // later entry and points back to the earlier one's path.
        auto [at, fresh] = seen.emplace(name, &entry);
        if (!fresh) entry.At(*entry.node_, key).Fail("\"" + name + "\" is also the name of " + at->second->path_);
    }
}

}  // namespace brenko
