// The store's lock cannot be bypassed in silence: whenever this game cannot
// hold it (the lock file is a directory or a symlink, another game holds
// the same file by another name, the folder went and another game came),
// the store is never written, the game says so once and runs on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

#include "SettingsTestSupport.h"
#include "WatchedStore.h"
#include "platform/engine/store/SqliteSettingsOpener.h"

namespace brenko::settings_test {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

struct LockCase {
    const char* name;
    // Makes the lock unholdable for a game on the returned path, with the
    // store at `path` holding 7,000 coins; `others` keeps games it starts.
    std::function<std::string(const std::string& path, std::vector<std::unique_ptr<WatchedStore>>& others)> make;
    // Whether the game can show what the store holds. Not through a hard
    // link held by a game in the same process: SQLite shares one file's
    // WAL index under the first name within a process, and the read fails
    // (two games are two processes, where it reads).
    bool reads = true;
};
void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class StoreLockTest : public ::testing::TestWithParam<LockCase> {};

TEST_P(StoreLockTest, AStoreWhoseLockCannotBeHeldIsNeverWrittenAndTheGameSaysSoOnce) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        WatchedStore before(path);
        before->SetInt("TotalCash", 7000);
    }
    std::vector<std::unique_ptr<WatchedStore>> others;
    const std::string reached = GetParam().make(path, others);

    WatchedStore game(reached);
    EXPECT_FALSE(game.OnDisk());
    ASSERT_EQ(game.lines.size(), 1u) << "said once";
    EXPECT_THAT(game.lines[0], HasSubstr(SqliteSettingsOpener::kNotSaved));
    if (GetParam().reads) {
        EXPECT_EQ(game->GetInt("TotalCash"), 7000) << "shows what the store holds: " << game.lines[0];
    }

    Buy(*game, 4000, "Vehicle5");
    game.Commits(3 * kRetry);
    EXPECT_EQ(game->GetInt("Vehicle5"), 1) << "runs on";
    EXPECT_FALSE(game->Saved());
    game.settings.reset();
    others.clear();
    EXPECT_EQ(OnFile(path, "Vehicle5"), std::make_pair(std::string("7000"), false)) << "never written";
}

INSTANTIATE_TEST_SUITE_P(
    Locks, StoreLockTest,
    ::testing::Values(
        LockCase{"LockFileIsADirectory",
                 [](const std::string& path, auto&) {
                     fs::remove(path + ".lock");
                     fs::create_directory(path + ".lock");
                     return path;
                 }},
        LockCase{"LockFileIsADanglingSymlink",
                 [](const std::string& path, auto&) {
                     fs::remove(path + ".lock");
                     fs::create_symlink(path + ".nowhere/lock", path + ".lock");
                     return path;
                 }},
        LockCase{"StoreReachedByASymlinkWhileAnotherHoldsIt",
                 [](const std::string& path, auto& others) {
                     others.push_back(std::make_unique<WatchedStore>(path));
                     fs::create_symlink(path, path + ".link");
                     return path + ".link";
                 }},
        LockCase{"StoreReachedByAHardLinkWhileAnotherHoldsIt",
                 [](const std::string& path, auto& others) {
                     others.push_back(std::make_unique<WatchedStore>(path));
                     fs::create_hard_link(path, path + ".hard");
                     return path + ".hard";
                 },
                 false},
        LockCase{"AnotherHoldsItThroughAHardLink",
                 [](const std::string& path, auto& others) {
                     fs::create_hard_link(path, path + ".hard");
                     others.push_back(std::make_unique<WatchedStore>(path + ".hard"));
                     return path;
                 },
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder goes while the game runs and another game makes the store
// anew: the first never writes into the second's store, and says so once.
// Once the second has quit, the first makes the lock again and saves all.
TEST(StoreLockLostFolder, TheLockIsMadeAgainBeforeTheStoreIsWrittenAgain) {
    TempDir dir;
    const fs::path folder = dir.Path() / "brenko";
    const std::string path = (folder / "settings.db").string();
    WatchedStore first(path);
    Buy(*first, 900, "Vehicle1");
    first->Commit();
    ASSERT_TRUE(first->Saved());

    fs::remove_all(folder);
    auto second = std::make_unique<WatchedStore>(path);
    ASSERT_TRUE(second->OnDisk());
    Buy(**second, 3000, "Vehicle2");
    (*second)->Commit();
    Buy(*first, 100, "Vehicle3");
    first.Commits(3 * kRetry);
    EXPECT_FALSE(first->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle2"), std::make_pair(std::string("3000"), true)) << "the second's store is its own";
    EXPECT_FALSE(OnFile(path, "Vehicle3").second);
    int said = 0;
    for (const std::string& line : first.lines) said += line.find(SqliteSettingsOpener::kNotSaved) != std::string::npos;
    EXPECT_EQ(said, 1) << "said once";

    second.reset();
    first.Commits(kRetry);
    EXPECT_TRUE(first->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle3"), std::make_pair(std::string("100"), true));
    WatchedStore third(path);
    EXPECT_FALSE(third.OnDisk()) << "the first holds the lock it made again";
}

// A store path that names a device, a folder or a pipe holds no store:
// the game runs on memory, and nothing is made beside it (no lock, no
// journal in /dev).
TEST(StoreLockNoFile, ADeviceAFolderOrAPipeIsNoStoreAndNothingIsMadeBesideIt) {
    TempDir dir;
    fs::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo(dir.File("pipe").c_str(), 0600), 0);
    for (const std::string& path : {std::string("/dev/null"), dir.File("folder"), dir.File("pipe")}) {
        WatchedStore store(path);
        EXPECT_FALSE(store.OnDisk()) << path;
        ASSERT_EQ(store.lines.size(), 1u) << path;
        EXPECT_THAT(store.lines[0], HasSubstr(path + ": is not a regular file"));
        store->SetInt("TotalCash", 5);
        store.Commits(kRetry);
        for (const char* side : {".lock", "-journal", "-wal", "-shm"})
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + side))) << path + side;
    }
}

}  // namespace
}  // namespace brenko::settings_test
