/*
 * Loads JSON data files and gives typed, checked access to their entries. Load reads the bytes and
 * Parse turns them into a Content, whose root entry is the start for all lookups. Each step down
 * yields a new ContentEntry with a longer path, and the typed readers go through Child, so a
 * missing key or wrong type throws a ContentError that tells where it happened.
 */
#include "scenes/Content.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace brenko {

// Keeps a pointer to the node, not a copy, so the JSON must outlive the entry; file and path are
// its own strings.
ContentEntry::ContentEntry(const nlohmann::json& node, std::string file, std::string path)
    : node_(&node), file_(std::move(file)), path_(std::move(path)) {}

void ContentEntry::Fail(const std::string& what) const {
    throw ContentError(file_ + ": " + (path_.empty() ? "top level" : path_) + ": " + what);
}

std::string ContentEntry::ChildPath(const std::string& key) const {
    return path_.empty() ? key : path_ + "." + key;
}

const nlohmann::json& ContentEntry::Child(const std::string& key) const {
    if (!node_->is_object()) Fail("expected an object");
    auto it = node_->find(key);
    // The temporary entry exists only to report the missing key's path; its node is the parent's,
    // as the child has none.
    if (it == node_->end()) ContentEntry(*node_, file_, ChildPath(key)).Fail("missing");
    return *it;
}

// False, not an error, when the entry is no object.
bool ContentEntry::Has(const std::string& key) const { return node_->is_object() && node_->contains(key); }

ContentEntry ContentEntry::operator[](const std::string& key) const {
    const nlohmann::json& child = Child(key);
    ContentEntry entry(child, file_, ChildPath(key));
    if (!child.is_object()) entry.Fail("expected an object");
    return entry;
}

std::vector<ContentEntry> ContentEntry::List(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_array()) ContentEntry(child, file_, ChildPath(key)).Fail("expected a list");
    std::vector<ContentEntry> entries;
    // The index becomes part of the path, so the second element of "pages" is named "pages[1]".
    for (size_t i = 0; i < child.size(); ++i)
        entries.emplace_back(child[i], file_, ChildPath(key) + "[" + std::to_string(i) + "]");
    return entries;
}

double ContentEntry::Number(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_number()) ContentEntry(child, file_, ChildPath(key)).Fail("expected a number");
    return child.get<double>();
}

float ContentEntry::Float(const std::string& key) const {
    auto value = float(Number(key));
    // Tested after narrowing to float: 1e39 fits a double but becomes infinite as a float, and is
    // refused.
    if (!std::isfinite(value)) ContentEntry(Child(key), file_, ChildPath(key)).Fail("expected a finite number");
    return value;
}

int ContentEntry::Int(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    // Judged by how the number is written: 3 passes, 3.0 does not.
    if (!child.is_number_integer()) ContentEntry(child, file_, ChildPath(key)).Fail("expected a whole number");
    return child.get<int>();
}

bool ContentEntry::Bool(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_boolean()) ContentEntry(child, file_, ChildPath(key)).Fail("expected true or false");
    return child.get<bool>();
}

std::string ContentEntry::String(const std::string& key) const {
    const nlohmann::json& child = Child(key);
    if (!child.is_string()) ContentEntry(child, file_, ChildPath(key)).Fail("expected a string");
    return child.get<std::string>();
}

std::string Content::Directory() {
    const char* dir = std::getenv("BRENKO_CONTENT_DIR");
    // A variable set to an empty string counts as unset and falls back to the build's folder.
    return dir && *dir ? dir : BRENKO_CONTENT_DIR;
}

Content Content::Load(const std::string& fileName) {
    std::string path = Directory() + "/" + fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot be read");
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return Parse(bytes, path);
}

Content Content::Parse(std::string_view bytes, std::string file) {
    // The false turns off the parser's own exceptions; bad input comes back as a discarded value,
    // which is reported as a ContentError like other data faults.
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (json.is_discarded()) throw ContentError(file + ": is not valid JSON");
    return Content(std::move(json), std::move(file));
}

}  // namespace brenko
