// What `listen` and `shot` write on request never lands on the settings
// store, its side files or lock, or a content file, whatever path names
// them, and a FIFO that nobody reads fails the line instead of hanging it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "content/Content.h"
#include "runner/RunnerFixture.h"
#include "support/FileContents.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

// One way to name a file that `listen` and `shot` must refuse. A plain function pointer holds
// `make`, so the lambdas in kTargets can capture nothing and get the folder and the store's path
// as arguments.
struct Target {
    const char* name;
    // The path written, made in the test's folder `dir` beside the store
    // `store` (which exists, with its lock, when the line runs).
    std::string (*make)(const fs::path& dir, const std::string& store);
    // A fragment of the refusal, the part that tells which rule stopped the write.
    const char* why;
};

// One verb tried on one target, the unit the parameterised test runs on.
struct OutputCase {
    const char* verb;
    Target target;
};
// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of OutputCase;
// a failure then prints as "shot TheStore", not as raw bytes.
void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.verb << " " << c.target.name; }

class OutputFilesTest : public RunnerTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputFilesTest, AProtectedFileOrAFifoWithoutAReaderFailsTheLineAndIsLeftAlone) {
    const std::string store = (dir / "settings.db").string();
    const std::string path = GetParam().target.make(dir, store);
    RunnerOptions options;
    options.storePath = store;
    const std::string verb = GetParam().verb;
    // The write is the third line, which the ":3:" below relies on. The `say` after it would print
    // "after" if the script went on past the failure.
    std::string s = Script("out.scn", "load MainMenu\nframes 1\n" + verb + " " + path + "\nsay after\n");
    struct stat before {};
    // lstat looks at the path itself, so a symlink, a FIFO or a path with nothing there yet counts
    // as not regular. That keeps FileContents off the FIFO, where opening it to read would wait
    // for a writer.
    const bool regular = lstat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode);
    const std::string bytes = regular ? FileContents(path) : "";

    EXPECT_EQ(Run({s}, options), Runner::kFailed) << out.str();
    EXPECT_THAT(out.str(), HasSubstr(":3: " + verb + " " + path + " got cannot write " + path + ": "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().target.why));
    EXPECT_THAT(out.str(), Not(HasSubstr("after")));
    if (regular) {
        EXPECT_EQ(FileContents(path), bytes) << "written over";
    }
}

const Target kTargets[] = {
    {"TheStore", [](const fs::path&, const std::string& store) { return store; }, "the settings store's"},
    {"TheStoresWal", [](const fs::path&, const std::string& store) { return store + "-wal"; }, "the settings store's"},
    {"TheStoresLock", [](const fs::path&, const std::string& store) { return store + ".lock"; }, "the settings store's"},
    {"TheStoreByDotDot",
     [](const fs::path& dir, const std::string&) {
         // The folder has to exist, since the system resolves `sub/..` by going through it; only
         // then does the longer path reach settings.db.
         fs::create_directory(dir / "sub");
         return (dir / "sub" / ".." / "settings.db").string();
     },
     "the settings store's"},
    {"TheStoreByASymlink",
     [](const fs::path& dir, const std::string& store) {
         fs::create_symlink(store, dir / "link.db");
         return (dir / "link.db").string();
     },
     "the settings store's"},
    {"AContentFile", [](const fs::path&, const std::string&) { return Content::Directory() + "/menu.json"; },
     "a file of the game's content"},
    {"AFifoWithoutAReader",
     [](const fs::path& dir, const std::string&) {
         // Nobody opens this FIFO for reading, so an ordinary blocking open for writing would wait
         // forever.
         const std::string fifo = (dir / "out.fifo").string();
         mkfifo(fifo.c_str(), 0600);
         return fifo;
     },
     "no reader on this FIFO"},
};

// Crosses the two verbs with the seven targets, which gives 14 cases.
std::vector<OutputCase> Cases() {
    std::vector<OutputCase> cases;
    for (const char* verb : {"listen", "shot"})
        for (const Target& target : kTargets) cases.push_back({verb, target});
    return cases;
}

// Verb and target join into the test's name, as in "listenTheStore"; names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, OutputFilesTest, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.verb) + info.param.target.name;
});

// A hard link to the store is the store under another name.
TEST_F(RunnerTest, AHardLinkToTheStoreIsTheStore) {
    const std::string store = (dir / "settings.db").string(), link = (dir / "hard.db").string();
    RunnerOptions options;
    options.storePath = store;
    // A hard link can be made only to a file that exists, so a first run with a pref creates the
    // store.
    ASSERT_EQ(Run({Script("make.scn", "pref int TotalCash 5\nboot\nframes 1\n")}, options), Runner::kPassed) << out.str();
    fs::create_hard_link(store, link);
    EXPECT_EQ(Run({Script("hard.scn", "load MainMenu\nlisten " + link + "\n")}, options), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr("the settings store's"));
    // rfind from position 0 can match only at the start, so 0 means that the file still opens with
    // the header of an SQLite database.
    EXPECT_EQ(FileContents(store).rfind("SQLite format 3", 0), 0u) << "the store is still a database";
}

}  // namespace
}  // namespace brenko
