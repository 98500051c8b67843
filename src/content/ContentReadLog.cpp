/*
 * Finds keys in a data file that its reader never asked for, and words the message about the first
 * one. The search walks the JSON tree depth first, comparing each object's keys with those noted
 * for that object, and suggests the noted keys closest in spelling. An empty string means that
 * nothing was found.
 */
#include "content/ContentReadLog.h"

#include <algorithm>
#include <vector>

namespace brenko {

namespace {

// Edits (insert, delete, replace a letter) that turn one key into the other.
size_t EditDistance(const std::string& a, const std::string& b) {
    // One row of the usual table is enough: after round i, row[j] is the distance from the first i
    // letters of `a` to the first j of `b`. "colr" to "color" ends at 1, a single insertion.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            // Saved before it is overwritten, as the next column needs it as its diagonal.
            size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

constexpr size_t kNearKeysShown = 3;

// The known keys nearest to `key` in spelling, nearest first.
std::string NearKeys(const std::string& key, const std::set<std::string>& known) {
    std::vector<std::string> keys(known.begin(), known.end());
    // Stable, so keys at the same distance stay in the set's alphabetical order.
    std::stable_sort(keys.begin(), keys.end(), [&](const std::string& a, const std::string& b) {
        return EditDistance(key, a) < EditDistance(key, b);
    });
    if (keys.size() > kNearKeysShown) keys.resize(kNearKeysShown);
    std::string text;
    for (const std::string& k : keys) text += (text.empty() ? "" : ", ") + k;
    return text;
}

}  // namespace

std::string ContentReadLog::FirstUnknownKey(const nlohmann::json& root) const { return UnknownIn(root, ""); }

std::string ContentReadLog::UnknownIn(const nlohmann::json& node, const std::string& path) const {
    if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            std::string found = UnknownIn(node[i], path + "[" + std::to_string(i) + "]");
            if (!found.empty()) return found;
        }
        return "";
    }
    if (!node.is_object()) return "";
    // Looked up by address: a copy of the document would match nothing and pass unchecked.
    auto asked = asked_.find(&node);
    // An object nobody looked into is data the game has no use for here,
    // not a misspelling.
    if (asked == asked_.end()) return "";
    // The JSON library keeps an object's keys sorted, so the first unknown key is the first by
    // name, not by place in the file.
    for (const auto& [key, child] : node.items()) {
        std::string childPath = path.empty() ? key : path + "." + key;
        if (!asked->second.count(key))
            return childPath + ": unknown key \"" + key + "\" (the known keys nearest to it: " +
                   NearKeys(key, asked->second) + ")";
        std::string found = UnknownIn(child, childPath);
        if (!found.empty()) return found;
    }
    return "";
}

}  // namespace brenko
