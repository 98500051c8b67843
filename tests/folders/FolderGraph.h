#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brenko {

// Which source folder includes which: an edge from the folder of a file to
// the folder of each header it includes by its path under the source root
// (`#include "platform/engine/runtime/Engine.h"`), with one such include kept
// as the example that shows why the edge is there.
class FolderGraph {
public:
    // Every .h and .cpp file under `root`.
    static FolderGraph Read(const std::filesystem::path& root);

    // `file` (a path under the root) includes `header` (a path under the root).
    void AddInclude(const std::string& file, const std::string& header);

    // A group of folders that reach each other both ways, and the includes
    // between them: "a -> b: a/X.cpp includes b/Y.h".
    struct Cycle {
        std::vector<std::string> folders;
        std::vector<std::string> includes;
    };
    // Empty when the folders form layers.
    std::vector<Cycle> Cycles() const;

private:
    std::vector<std::vector<std::string>> StronglyConnected() const;
    std::vector<std::string> IncludesWithin(const std::vector<std::string>& group) const;

    // from -> to -> the example include.
    std::map<std::string, std::map<std::string, std::string>> edges_;
    std::set<std::string> folders_;
};

}  // namespace brenko
