// The source folders form layers: no folder reaches, through its includes,
// back to itself.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "folders/FolderGraph.h"

namespace brenko {
namespace {

using ::testing::Contains;
using ::testing::UnorderedElementsAreArray;

// The break goes before each further line, with two spaces so that it lines up under the first
// line of the failure message below.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string joined;
    for (const auto& line : lines) joined += (joined.empty() ? "" : "\n  ") + line;
    return joined;
}

using Include = std::pair<std::string, std::string>;

// `cycles` holds the expected include lines, one inner list for each cycle, not the names of the
// folders.
struct GraphCase {
    const char* name;
    std::vector<Include> includes;
    std::vector<std::vector<std::string>> cycles;
};

class FolderCycles : public ::testing::TestWithParam<GraphCase> {};

// The cycles may come in any order, but the lines within one are compared in order: by the
// including folder's name, then by the included one's.
TEST_P(FolderCycles, AreFoundWithTheIncludesThatCloseThem) {
    FolderGraph graph;
    for (const auto& [file, header] : GetParam().includes) graph.AddInclude(file, header);
    std::vector<std::vector<std::string>> includes;
    for (const auto& cycle : graph.Cycles()) includes.push_back(cycle.includes);
    EXPECT_THAT(includes, UnorderedElementsAreArray(GetParam().cycles));
}

// Some includes are there to be left out of the result: world/Car.cpp including its own folder's
// header in Layers, and d in ThroughAThird, which reaches the cycle a -> b -> c -> a but is not
// reached from it.
INSTANTIATE_TEST_SUITE_P(
    Graphs, FolderCycles,
    ::testing::Values(
        GraphCase{"Layers",
                  {{"app/Game.cpp", "scenes/Scenes.h"}, {"scenes/Scenes.cpp", "world/Car.h"},
                   {"app/main.cpp", "world/Car.h"}, {"world/Car.cpp", "world/Car.h"}},
                  {}},
        GraphCase{"TwoFolders",
                  {{"world/Car.cpp", "mission/Manager.h"}, {"mission/Manager.cpp", "world/Car.h"}},
                  {{"mission -> world: mission/Manager.cpp includes world/Car.h",
                    "world -> mission: world/Car.cpp includes mission/Manager.h"}}},
        GraphCase{"ThroughAThird",
                  {{"a/X.h", "b/Y.h"}, {"b/Y.h", "c/Z.h"}, {"c/Z.cpp", "a/X.h"}, {"d/W.h", "a/X.h"}},
                  {{"a -> b: a/X.h includes b/Y.h", "b -> c: b/Y.h includes c/Z.h",
                    "c -> a: c/Z.cpp includes a/X.h"}}},
        GraphCase{"ANestedFolderAndItsParent",
                  {{"app/runner/Context.h", "app/Game.h"}, {"app/Game.cpp", "app/runner/Runner.h"}},
                  {{"app -> app/runner: app/Game.cpp includes app/runner/Runner.h",
                    "app/runner -> app: app/runner/Context.h includes app/Game.h"}}},
        GraphCase{"TwoApart",
                  {{"a/X.h", "b/Y.h"}, {"b/Y.cpp", "a/X.h"}, {"c/Z.h", "d/W.h"}, {"d/W.cpp", "c/Z.h"}},
                  {{"a -> b: a/X.h includes b/Y.h", "b -> a: b/Y.cpp includes a/X.h"},
                   {"c -> d: c/Z.h includes d/W.h", "d -> c: d/W.cpp includes c/Z.h"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The world's components still move the missions on through GameManager:
// this one is known, no other may join.
const std::vector<std::vector<std::string>> kNotYetBroken = {{"mission", "world"}};

// Contains compares the whole sorted folder list, so the known pair passes, but a third folder
// drawn into that cycle gives a longer list and fails, as does any separate cycle. The known pair
// is allowed, not required: with no cycles left the loop checks nothing and the test still passes.
// BRENKO_TEST_SOURCE_DIR has to be a string literal, as it is joined to "/../src" at compile time.
TEST(SourceFolders, IncludeEachOtherOneWayOnly) {
    for (const auto& cycle : FolderGraph::Read(BRENKO_TEST_SOURCE_DIR "/../src").Cycles())
        EXPECT_THAT(kNotYetBroken, Contains(cycle.folders)) << "folders that include each other:\n  "
                                                           << JoinLines(cycle.includes);
}

}  // namespace
}  // namespace brenko
