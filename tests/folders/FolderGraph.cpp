/*
 * Reads a source tree and finds the groups of folders that include each other. Read hands the
 * quoted includes it matches to AddInclude, which fills folders_ and edges_; Cycles then takes the
 * groups from StronglyConnected and the lines that explain them from IncludesWithin. Both
 * containers are ordered by name, so the order of the groups does not depend on the order of the
 * directory walk.
 */
#include "folders/FolderGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace brenko {

namespace {
// A path with no slash gives "", which counts as a folder of its own; "app/runner/Context.h" gives
// "app/runner", a different folder from "app".
std::string FolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

bool IsSource(const std::filesystem::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}
}  // namespace

FolderGraph FolderGraph::Read(const std::filesystem::path& root) {
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    FolderGraph graph;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        // Relative to the root and with forward slashes on any platform, so it has the form of the
        // include paths and FolderOf can split both.
        std::string file = entry.path().lexically_relative(root).generic_string();
        std::ifstream in(entry.path());
        std::smatch match;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, match, include)) graph.AddInclude(file, match[1]);
    }
    return graph;
}

void FolderGraph::AddInclude(const std::string& file, const std::string& header) {
    std::string from = FolderOf(file), to = FolderOf(header);
    folders_.insert(from);
    folders_.insert(to);
    // try_emplace keeps the first include seen as the example. An include within one folder adds
    // no edge, so a group of one folder is never a cycle.
    if (from != to) edges_[from].try_emplace(to, file + " includes " + header);
}

std::vector<FolderGraph::Cycle> FolderGraph::Cycles() const {
    std::vector<Cycle> cycles;
    for (const auto& group : StronglyConnected())
        if (group.size() > 1) cycles.push_back({group, IncludesWithin(group)});
    return cycles;
}

// Tarjan's strongly connected components over the folders.
std::vector<std::vector<std::string>> FolderGraph::StronglyConnected() const {
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::vector<std::string>> groups;
    int next = 0;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        index[folder] = low[folder] = next++;
        stack.push_back(folder);
        onStack.insert(folder);
        if (auto out = edges_.find(folder); out != edges_.end())
            for (const auto& [to, example] : out->second) {
                if (!index.contains(to)) {
                    visit(to);
                    low[folder] = std::min(low[folder], low[to]);
                } else if (onStack.contains(to)) {
                    // A folder already off the stack belongs to a finished group and must not
                    // lower this one.
                    low[folder] = std::min(low[folder], index[to]);
                }
            }
        // Only the first visited folder of a group keeps low equal to index. For a -> b -> c -> a
        // the indexes are 0, 1, 2; c sees a on the stack and gets low 0, which passes back to b,
        // so only a goes on and pops c, b and itself.
        if (low[folder] != index[folder]) return;
        std::vector<std::string> group;
        std::string member;
        do {
            member = stack.back();
            stack.pop_back();
            onStack.erase(member);
            group.push_back(member);
        } while (member != folder);
        // IncludesWithin searches the group with binary_search, which needs it sorted.
        std::sort(group.begin(), group.end());
        groups.push_back(group);
    };
    for (const auto& folder : folders_)
        if (!index.contains(folder)) visit(folder);
    return groups;
}

std::vector<std::string> FolderGraph::IncludesWithin(const std::vector<std::string>& group) const {
    std::vector<std::string> includes;
    for (const auto& from : group) {
        auto out = edges_.find(from);
        if (out == edges_.end()) continue;
        for (const auto& [to, example] : out->second)
            if (std::binary_search(group.begin(), group.end(), to))
                includes.push_back(from + " -> " + to + ": " + example);
    }
    return includes;
}

}  // namespace brenko
