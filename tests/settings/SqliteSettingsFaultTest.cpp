// A store that cannot write: a full or failing disk, a read-only file, a
// directory that vanishes. The game goes on with what it holds, each problem
// is said once with the path, the store tries again, and Saved() never says
// a purchase is kept before both its halves are on disk.

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "SettingsTestSupport.h"
#include "WatchedStore.h"
#include "platform/engine/store/SqliteSettings.h"
#include "settings/FaultyVfs.h"

namespace brenko::settings_test {
namespace {

using ::testing::HasSubstr;

// ---- a full or failing disk ---------------------------------------------------

struct DiskFault {
    const char* name;
    int code;
};
// GoogleTest finds this by the argument's namespace and prints the name in place of the struct's
// raw bytes.
void PrintTo(const DiskFault& c, std::ostream* out) { *out << c.name; }


class SqliteSettingsDiskFault : public ::testing::TestWithParam<DiskFault> {};

// Saves one purchase, breaks the disk, buys again and then repairs it. In between, memory and file
// must differ: the store reads 3000 while the file still holds the first purchase's 5000.
TEST_P(SqliteSettingsDiskFault, APurchaseIsKeptInMemoryNotClaimedAndWrittenWholeOnceTheDiskWorks) {
    TempDir dir;
    // Declared before the store, so it is the default VFS when the store opens and is destroyed
    // after the store has closed.
    FaultyVfs disk(dir.Path().string());
    const std::string path = dir.File("settings.db");
    WatchedStore store(path);
    ASSERT_TRUE(store.OnDisk());
    Buy(*store, 5000, "Vehicle1");
    store->Commit();
    ASSERT_TRUE(store->Saved());

    disk.FailWrites(GetParam().code);
    Buy(*store, 3000, "Vehicle2");
    store->Commit();
    EXPECT_FALSE(store->Saved()) << "a purchase that did not reach the disk is not claimed";
    EXPECT_EQ(store->GetInt("TotalCash"), 3000) << "the game goes on with what it holds";
    // The pair is the cash as text and whether the vehicle is there. "5000" with false is the
    // state before the second purchase; "3000" with false, or "5000" with true, would mean half of
    // it was written.
    EXPECT_EQ(OnFile(path, "Vehicle2"), std::make_pair(std::string("5000"), false)) << "neither half on disk";

    // A further change while writes fail. It has to join the waiting purchase and reach the file
    // with it, which the check of Music at the end confirms.
    store->SetFloat("Music", 0.5f);
    store.Commits(3 * kRetry);
    EXPECT_FALSE(store->Saved());
    ASSERT_EQ(store.lines.size(), 1u) << "said once";
    EXPECT_THAT(store.lines[0], HasSubstr(path));
    // Counts each write refused since the fault began, those of the first Commit() included, so
    // the limit leaves room for several per attempt.
    EXPECT_LE(disk.RefusedWrites(), 8) << "tried again about once a second, not each frame";

    disk.FailWrites(SQLITE_OK);
    // One retry period without a new change must be enough: the store has to write what it kept by
    // itself.
    store.Commits(kRetry);
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle2"), std::make_pair(std::string("3000"), true));
    EXPECT_EQ(RawDb(path).Text("Music").value_or(""), "0.5");
    ASSERT_EQ(store.lines.size(), 2u);
    EXPECT_THAT(store.lines[1], HasSubstr("saved again"));
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Faults, SqliteSettingsDiskFault,
                         ::testing::Values(DiskFault{"DiskFull", SQLITE_FULL}, DiskFault{"IoError", SQLITE_IOERR_WRITE}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a read-only file -------------------------------------------------------------

TEST(SqliteSettingsReadOnly, TheGameStartsOnWhatTheFileHoldsAndWritesOnceItMay) {
    TempDir dir;
    FaultyVfs disk(dir.Path().string());
    const std::string path = dir.File("settings.db");
    {
        // This store closes at the end of the block, so the bytes taken next are those of a file
        // no store has open.
        WatchedStore before(path);
        Buy(*before, 700, "Vehicle3");
        before->SetString("Name", "Mira");
    }
    const std::string bytes = ReadBytes(path);

    // Has to come before the store is opened, as the switch acts on files when they are opened.
    disk.OpenReadOnly(true);
    WatchedStore store(path);
    ASSERT_TRUE(store.OnDisk()) << "a sound file that is only read-only is not set aside";
    ASSERT_EQ(store.lines.size(), 1u);
    EXPECT_THAT(store.lines[0], HasSubstr(path));
    EXPECT_THAT(store.lines[0], HasSubstr("read-only"));
    EXPECT_EQ(store->GetInt("TotalCash"), 700);
    EXPECT_EQ(store->GetString("Name"), "Mira");

    Buy(*store, 200, "Vehicle4");
    store.Commits(3 * kRetry);
    EXPECT_FALSE(store->Saved());
    // Neither opening the store nor its repeated attempts to save may change a byte of the
    // database file.
    EXPECT_EQ(ReadBytes(path), bytes);
    EXPECT_EQ(store.lines.size(), 1u) << "said once";
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Files already open stay read-only, so the save below can succeed only if the store opens the
    // database again.
    disk.OpenReadOnly(false);
    store.Commits(kRetry);
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle4"), std::make_pair(std::string("200"), true));
    // The name was written before the file became read-only and was not touched since, so it shows
    // that the later save kept the old contents.
    EXPECT_EQ(RawDb(path).Text("Name").value_or(""), "Mira");
    ASSERT_EQ(store.lines.size(), 2u);
    EXPECT_THAT(store.lines[1], HasSubstr("saved again"));
}

// ---- a sound file that cannot be opened as usual at start ----------------------------

// A full disk has no room for the store's shared-memory index, a read-only
// file system lets none be made: SQLite cannot open the file as usual. The
// file is sound, so it is read without writing, never moved aside, and
// written once the disk lets it.
struct StartFault {
    // sharedMemoryError is what mapping the index returns. readOnly chooses how writing is
    // prevented: by a read-only open when true, by refused writes when false.
    const char* name;
    int sharedMemoryError;
    bool readOnly;
};
void PrintTo(const StartFault& c, std::ostream* out) { *out << c.name; }

class SqliteSettingsStartFault : public ::testing::TestWithParam<StartFault> {};

// The index cannot be mapped from the first moment, unlike in the disk fault test, where the store
// opens normally and loses the disk later. The progress must still be readable, and the file must
// stay as it was until the faults end.
TEST_P(SqliteSettingsStartFault, TheStoreIsReadNotMovedAsideAndWrittenOnceItCanBe) {
    TempDir dir;
    FaultyVfs disk(dir.Path().string());
    const std::string path = dir.File("settings.db");
    {
        WatchedStore before(path);
        Buy(*before, 700, "Vehicle3");
    }
    const std::string bytes = ReadBytes(path);

    // The faults are set between closing the first store and opening the second, so they already
    // act while the second one opens.
    disk.FailSharedMemory(GetParam().sharedMemoryError);
    disk.OpenReadOnly(GetParam().readOnly);
    // The read-only case needs no write error, since its database is opened without write access.
    if (!GetParam().readOnly) disk.FailWrites(SQLITE_FULL);
    WatchedStore store(path);
    ASSERT_TRUE(store.OnDisk());
    ASSERT_EQ(store.lines.size(), 1u) << "one line says what happened";
    EXPECT_THAT(store.lines[0], HasSubstr(path));
    EXPECT_THAT(store.lines[0], HasSubstr("progress not saved"));
    EXPECT_EQ(store->GetInt("TotalCash"), 700) << "the player's progress is there";
    EXPECT_FALSE(store->Saved());
    Buy(*store, 200, "Vehicle4");
    store.Commits(3 * kRetry);
    // The purchase of Vehicle4 is held in memory by now, yet the file must be byte for byte what
    // the first store left.
    EXPECT_EQ(ReadBytes(path), bytes);
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Clears all three switches whichever case ran; setting one that was never changed does no
    // harm.
    disk.FailSharedMemory(SQLITE_OK);
    disk.OpenReadOnly(false);
    disk.FailWrites(SQLITE_OK);
    store.Commits(kRetry);
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle4"), std::make_pair(std::string("200"), true));
    // Vehicle3 was bought before the fault, so finding it shows that the save added to the old
    // contents and did not replace them.
    EXPECT_EQ(RawDb(path).Text("Vehicle3").value_or(""), "1");
}

INSTANTIATE_TEST_SUITE_P(Faults, SqliteSettingsStartFault,
                         ::testing::Values(StartFault{"DiskFull", SQLITE_IOERR_SHMSIZE, false},
                                           StartFault{"ReadOnlyFileSystem", SQLITE_CANTOPEN, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- two games on one store -----------------------------------------------------------

// Both start on 7,000 coins and each buys a car: without a claim on the
// store, the second's 5,500 would overwrite the first's purchase.
TEST(SqliteSettingsTwoGames, TheSecondRunsOnWhatTheStoreHeldAndSavesNothing) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    {
        WatchedStore before(path);
        before->SetInt("TotalCash", 7000);
    }
    // The order matters: the first to open gets the claim on the store, and the second must find
    // it taken.
    WatchedStore first(path);
    WatchedStore second(path);
    ASSERT_TRUE(first.OnDisk());
    EXPECT_TRUE(first.lines.empty());
    ASSERT_EQ(second.lines.size(), 1u) << "said once";
    EXPECT_THAT(second.lines[0], HasSubstr(path));
    EXPECT_THAT(second.lines[0], HasSubstr("another Brenko is running on this store"));
    EXPECT_EQ(second->GetInt("TotalCash"), 7000);

    // The amount is the balance after the purchase: 7,000 coins less a car for 1,500 leaves 5,500.
    Buy(*first, 5500, "Vehicle1");
    first->Commit();
    EXPECT_TRUE(first->Saved());
    Buy(*second, 4000, "Vehicle5");
    second.Commits(3 * kRetry);
    EXPECT_FALSE(second->Saved());
    // The first game quits and gives up its claim. The second still started from 7,000 coins, so
    // it must not begin saving now, or its 4,000 would replace the 5,500 on file.
    first.settings.reset();
    second.Commits(3 * kRetry);
    // Closed here so that nothing holds the store when it is opened again below.
    second.settings.reset();

    EXPECT_EQ(OnFile(path, "Vehicle1"), std::make_pair(std::string("5500"), true));
    EXPECT_FALSE(RawDb(path).Text("Vehicle5").has_value());
    WatchedStore after(path);
    EXPECT_TRUE(after.OnDisk()) << "the store is free again once both have quit";
    EXPECT_TRUE(after.lines.empty());
}

// ---- a directory that vanishes --------------------------------------------------------

TEST(SqliteSettingsLostFile, AVanishedDirectoryIsMadeAgainWithEverythingTheGameHolds) {
    TempDir dir;
    // A folder inside the temporary directory, so the tests can delete it without removing the
    // directory that TempDir owns. Nothing here creates it: opening the store has to.
    const fs::path folder = dir.Path() / "brenko";
    const std::string path = (folder / "settings.db").string();
    WatchedStore store(path);
    store->SetInt("Profile", 2);
    Buy(*store, 900, "Vehicle1");
    store->Commit();
    ASSERT_TRUE(store->Saved());

    // The store is still open while its folder goes, and everything had been saved, so no pending
    // change would lead it to write.
    fs::remove_all(folder);
    EXPECT_FALSE(store->Saved()) << "the file written to is gone";
    store.Commits(kRetry);
    EXPECT_TRUE(store->Saved()) << "noticed with nothing pending";
    EXPECT_EQ(RawDb(path).Text("Profile").value_or(""), "2");

    fs::remove_all(folder);
    // The second loss comes together with a change, and a single Commit() has to restore the file
    // without waiting for a retry.
    Buy(*store, 400, "Vehicle4");
    store->Commit();
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle4"), std::make_pair(std::string("400"), true));
    // Profile was set before the first loss and never again, so it can be here only if the whole
    // store was written anew.
    EXPECT_EQ(RawDb(path).Text("Profile").value_or(""), "2") << "every key, not only the frame's";
    ASSERT_GE(store.lines.size(), 1u);
    EXPECT_THAT(store.lines[0], HasSubstr(path));
    EXPECT_THAT(store.lines[0], HasSubstr("moved or deleted"));
}

TEST(SqliteSettingsLostFile, WhileTheDirectoryCannotBeMadeNothingIsClaimedAndTheStoreKeepsTrying) {
    TempDir dir;
    const fs::path folder = dir.Path() / "brenko";
    const std::string path = (folder / "settings.db").string();
    WatchedStore store(path);
    Buy(*store, 900, "Vehicle1");
    store->Commit();
    ASSERT_TRUE(store->Saved());

    fs::remove_all(folder);
    // A regular file now has the folder's name, so the directory cannot be created until it is
    // removed.
    WriteBytes(folder.string(), "a file where the directory was");
    Buy(*store, 100, "Vehicle5");
    store.Commits(3 * kRetry);
    EXPECT_FALSE(store->Saved());
    // The purchase must stay readable in memory all the while, although no file exists to hold it.
    EXPECT_EQ(store->GetInt("Vehicle5"), 1);
    // Remembered because one or two lines are both acceptable. After the recovery there must be
    // just one more.
    const size_t saidAtFirst = store.lines.size();
    EXPECT_GE(saidAtFirst, 1u);
    EXPECT_LE(saidAtFirst, 2u) << "the loss and why no new store can be made, once";
    for (const std::string& line : store.lines) EXPECT_THAT(line, HasSubstr(path));

    // Removes only the blocking file. The store itself has to make the folder and the database
    // again within one retry period.
    fs::remove(folder);
    store.Commits(kRetry);
    EXPECT_TRUE(store->Saved());
    EXPECT_EQ(OnFile(path, "Vehicle5"), std::make_pair(std::string("100"), true));
    // Bought before the folder was lost, so the new file must hold the earlier purchases as well
    // as the one that was waiting.
    EXPECT_EQ(RawDb(path).Text("Vehicle1").value_or(""), "1");
    EXPECT_EQ(store.lines.size(), saidAtFirst + 1);
    EXPECT_THAT(store.lines.back(), HasSubstr("saved again"));
}

}  // namespace
}  // namespace brenko::settings_test
