#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"

namespace brenko {

class ContentReadLog;

// One entry of a designer data file, with the path that names it in errors
// ("content/startup.json: splash.pages[1].text: expected a string"). Each
// key asked for (read or tested with Has) is noted in the file's read log,
// so that the file can tell the keys nobody reads (Content::ReadAll).
class ContentEntry {
public:
    ContentEntry(const nlohmann::json& node, std::string file, std::string path, ContentReadLog* log);

    ContentEntry operator[](const std::string& key) const;
    // Whether the entry has `key`, for optional data.
    bool Has(const std::string& key) const;
    // Notes `key` as read by the other reader of the same file, so that
    // this reader's check of unknown keys passes it by.
    void ReadElsewhere(const std::string& key) const { Has(key); }
    // The list at `key`, at most ContentLimits::MostItems(key) long.
    std::vector<ContentEntry> List(const std::string& key) const;

    // A finite number within a float's range.
    double Number(const std::string& key) const;
    // The same number as a float (positions, sizes).
    float Float(const std::string& key) const { return float(Number(key)); }
    // A coordinate of a place in the world, in metres: within
    // ContentLimits::kWorldMetres either way.
    float Metres(const std::string& key) const;
    // A whole number from `least` to `most`; the message of one out of range
    // gives the range.
    int Int(const std::string& key, int64_t least = INT32_MIN, int64_t most = INT32_MAX) const;
    // A whole number from `least` to the count's limit in ContentLimits.
    int Count(const std::string& key, int least = 0) const;
    bool Bool(const std::string& key) const;
    // An optional switch: false where `key` is absent, else its true or false.
    bool Flag(const std::string& key) const { return Has(key) && Bool(key); }
    std::string String(const std::string& key) const;
    // What the string at `key` names among `choices`; a string that names
    // none fails with the names in the order given ("style \"x\": expected
    // plain, panel or overlay").
    template <class T>
    T Choice(const std::string& key, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const std::string name = String(key);
        for (const auto& [choice, value] : choices)
            if (choice == name) return value;
        std::vector<std::string_view> names;
        for (const auto& choice : choices) names.push_back(choice.first);
        FailChoice(key, name, names);
    }

    // Fails on the second entry of `entries` whose `key` repeats an earlier
    // one's, for lists whose entries are looked up by name.
    static void UniqueNames(const std::vector<ContentEntry>& entries, const std::string& key = "name");

    [[noreturn]] void Fail(const std::string& what) const;

private:
    const nlohmann::json& Child(const std::string& key) const;
    ContentEntry At(const nlohmann::json& child, const std::string& key) const;
    [[noreturn]] void FailChoice(const std::string& key, const std::string& name,
                                 const std::vector<std::string_view>& names) const;
    std::string ChildPath(const std::string& key) const;

    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
    ContentReadLog* log_;
};

}  // namespace brenko
