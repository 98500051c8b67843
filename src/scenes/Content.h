#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace brenko {

// A designer data file that cannot be used; the message names the file, the
// entry and what is wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One entry of a designer data file, with the path that names it in errors
// ("content/startup.json: splash.pages[1].text: expected a string").
class ContentEntry {
public:
    ContentEntry(const nlohmann::json& node, std::string file, std::string path);

    ContentEntry operator[](const std::string& key) const;
    // Whether the entry has `key`, for optional data.
    bool Has(const std::string& key) const;
    std::vector<ContentEntry> List(const std::string& key) const;

    double Number(const std::string& key) const;
    // A number a float holds (positions, sizes): out of its range is an error.
    float Float(const std::string& key) const;
    int Int(const std::string& key) const;
    bool Bool(const std::string& key) const;
    std::string String(const std::string& key) const;

    [[noreturn]] void Fail(const std::string& what) const;

private:
    const nlohmann::json& Child(const std::string& key) const;
    std::string ChildPath(const std::string& key) const;

    const nlohmann::json* node_;
    std::string file_;
    std::string path_;
};

// A parsed designer data file from the content folder (BRENKO_CONTENT_DIR in
// the environment, or the folder shipped with the build).
class Content {
public:
    static Content Load(const std::string& fileName);
    // The bytes of a data file; `file` names it in errors.
    static Content Parse(std::string_view bytes, std::string file);
    static std::string Directory();

    // Entries point into this Content: keep it alive while they are used.
    ContentEntry root() const { return ContentEntry(json_, file_, ""); }

private:
    Content(nlohmann::json json, std::string file) : json_(std::move(json)), file_(std::move(file)) {}
    nlohmann::json json_;
    std::string file_;
};

}  // namespace brenko
