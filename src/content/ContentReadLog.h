#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace brenko {

// The keys a reader asked for, per object of a data file, for telling the
// keys that nobody reads: a misspelt key ("fadeDurration") would otherwise
// be passed over in silence while its entry takes its default.
class ContentReadLog {
public:
    void Asked(const nlohmann::json& object, const std::string& key) { asked_[&object].insert(key); }
    // The first key, depth first, of an object the reader looked into that
    // it never asked for, as "path: unknown key ...", or empty.
    std::string FirstUnknownKey(const nlohmann::json& root) const;

private:
    std::string UnknownIn(const nlohmann::json& node, const std::string& path) const;

    std::unordered_map<const nlohmann::json*, std::set<std::string>> asked_;
};

}  // namespace brenko
