#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/ContentEntry.h"
#include "content/ContentError.h"
#include "content/ContentReadLog.h"

namespace brenko {

// A parsed designer data file from the content folder (BRENKO_CONTENT_DIR in
// the environment, or the folder shipped with the build).
class Content {
public:
    // A regular file of at most ContentLimits::kFileBytes; a directory, a
    // device or a file that is too large is a content error naming it.
    static Content Load(const std::string& fileName);
    // The bytes of a data file; `file` names it in errors, a syntax error
    // with its line and column.
    static Content Parse(std::string_view bytes, std::string file);
    static std::string Directory();
    // The bytes of a file that the content names at `entry`'s `key` (a
    // sound, a model, a font), in `directory`: the same checks as a data
    // file's, with at most `mostBytes`; an error names the entry and the file.
    static std::string ReadNamedFile(const ContentEntry& entry, const std::string& key, const std::string& directory,
                                     int64_t mostBytes);

    // Entries point into this Content: keep it alive while they are used.
    ContentEntry root() const { return ContentEntry(json_, file_, "", log_.get()); }

    // Reads the file with `reader` (a function of the Content) and then
    // fails on the first key that the reader never asked for in an object
    // it read, naming the key and the known keys nearest to it.
    template <class Reader>
    auto ReadAll(Reader reader) const {
        auto result = reader(*this);
        CheckEveryKeyRead();
        return result;
    }
    void CheckEveryKeyRead() const;

private:
    Content(nlohmann::json json, std::string file)
        : json_(std::move(json)), file_(std::move(file)), log_(std::make_unique<ContentReadLog>()) {}
    nlohmann::json json_;
    std::string file_;
    std::unique_ptr<ContentReadLog> log_;
};

}  // namespace brenko
