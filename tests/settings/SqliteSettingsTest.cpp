// SqliteSettings on disk: persistence, frame atomicity, unchanged writes,
// background checkpoints, unusable files and locations, the default path.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FaultyVfs.h"
#include "SettingsTestSupport.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko::settings_test {
namespace {

using namespace std::chrono_literals;

// Opens SqliteSettings on real files in temporary directories and checks what a reopen, a second
// raw connection or the bytes of the file then show. Many tests put the first store in an inner
// scope, so that its destructor commits and closes before the file is read or damaged. The
// unusable-file tests plant bad bytes first, open the store over them, and then look at the
// messages, the type of store returned and the files moved aside. The checkpoint tests share a
// cash counter that grows with each write, since an unchanged write would commit nothing. The last
// tests only compute the default path, under environment variables that are put back afterwards.
constexpr const char* kStoreName = "settings.db";

// Opens a store that must come up on disk without a word.
std::unique_ptr<Settings> OpenClean(const std::string& path) {
    std::string messages;
    // A fallback store is also a valid pointer, so the empty message and the concrete type are
    // both checked. The checks do not stop the test: the store is returned even when one has
    // failed.
    auto store = SqliteSettings::Open(path, &messages);
    EXPECT_EQ(messages, "") << path;
    EXPECT_NE(dynamic_cast<SqliteSettings*>(store.get()), nullptr) << path;
    return store;
}

// The open can fall back to a memory store, so a non-null pointer proves nothing about the disk;
// the dynamic type does. A null pointer gives false as well.
bool OnDisk(const std::unique_ptr<Settings>& store) { return dynamic_cast<SqliteSettings*>(store.get()) != nullptr; }

// The moved-aside databases next to `name` in `dir` (side files excluded).
std::vector<fs::path> AsideFiles(const TempDir& dir, const std::string& name = kStoreName) {
    // A moved side file keeps its suffix after the aside name of its database, so without this
    // filter one moved database with a WAL would count as two. Static, so the pattern is compiled
    // once.
    static const std::regex kSide(".*-(wal|shm|journal)$");
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const std::string file = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test: the live store itself, which lacks the ".corrupt-" part, is passed over.
        if (file.rfind(name + ".corrupt-", 0) != 0 || std::regex_match(file, kSide)) continue;
        found.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the result the same from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

// Bytes that look random but depend only on the seed, so a failing test fails the same way again.
// Unsigned arithmetic wraps by definition, so the generator's overflow is well defined.
std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        // The top byte is taken because the low bits of such a generator repeat after very few
        // steps.
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

// The WAL header's first salt, which grows by one each time the WAL starts
// over from its beginning, whichever connection starts it over. (The
// header's checkpoint sequence number is no such count: each connection
// writes its own.)
uint32_t WalStarts(const std::string& path) {
    const std::string header = ReadBytes(path + "-wal", 20);
    // A WAL that is missing or shorter than the fields read here gives 0.
    if (header.size() < 20) return 0;
    // The step through unsigned char matters where char is signed: a byte of 0x80 would otherwise
    // widen to 0xFFFFFF80 and spoil the higher bytes of the result.
    const auto byte = [&](int i) { return static_cast<uint32_t>(static_cast<unsigned char>(header[i])); };
    // The salt is stored big-endian: the bytes 00 00 01 02 give 258.
    return byte(16) << 24 | byte(17) << 16 | byte(18) << 8 | byte(19);
}

// Sets a variable, or unsets it when the value is null, for the length of a scope, and then
// restores what was there. It changes the whole process's environment, so guards for the same
// variable must be undone in reverse order, as nested scopes do.
class EnvGuard {
public:
    EnvGuard(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because the pointer from getenv
        // may not survive setenv. An empty optional means the variable was not set, which differs
        // from set to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvGuard() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// ---- Persistence -------------------------------------------------------------

TEST(SqliteSettings, EveryCaseSurvivesAReopen) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    {
        auto store = OpenClean(path);
        for (const Case& c : Cases()) Set(*store, c.key, c.value);
        store->Commit();
    }
    // The first store is closed by now, so the values can come only from the file, not from the
    // memory of the store that wrote them.
    auto store = OpenClean(path);
    for (const Case& c : Cases()) ExpectHolds(*store, c.key, c.value, c.name + " after a reopen");
    ExpectAbsent(*store, "NeverWritten");
}

TEST(SqliteSettings, TheLastTypeWrittenSurvivesAReopen) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    {
        auto store = OpenClean(path);
        // Two ways to change a type: this key already has a committed int when the string arrives,
        // while "InOneFrame" gets both its float and its int before a single commit.
        store->SetInt("AcrossCommits", 5);
        store->Commit();
        store->SetString("AcrossCommits", "five");
        store->SetFloat("InOneFrame", 5.5f);
        store->SetInt("InOneFrame", 6);
        store->Commit();
    }
    auto store = OpenClean(path);
    ExpectHolds(*store, "AcrossCommits", std::string("five"), "replaced in a later commit");
    ExpectHolds(*store, "InOneFrame", int32_t{6}, "replaced in the same frame");
}

TEST(SqliteSettings, TheDestructorCommitsWhatIsPending) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    {
        auto store = OpenClean(path);
        // No Commit follows on purpose: the end of the scope is the only thing that can bring
        // these two values to disk.
        store->SetInt("TotalCash", 2500);
        store->SetString("Name", "Brenko");
    }
    auto store = OpenClean(path);
    EXPECT_EQ(store->GetInt("TotalCash"), 2500);
    EXPECT_EQ(store->GetString("Name"), "Brenko");
}

TEST(SqliteSettings, ParentDirectoriesAreCreated) {
    TempDir dir;
    // None of a, b and c exists yet, so the open has to create several levels, not just the last
    // one.
    const std::string path = (dir.Path() / "a" / "b" / "c" / kStoreName).string();
    {
        auto store = OpenClean(path);
        store->SetInt("First", 1);
    }
    EXPECT_TRUE(fs::is_regular_file(path));
    // The temporary store lives until the end of the statement, so it is still open while the
    // value is read.
    EXPECT_EQ(OpenClean(path)->GetInt("First"), 1);
}

TEST(SqliteSettings, ACleanCloseLeavesOneFile) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    {
        auto store = OpenClean(path);
        store->SetInt("First", 1);
    }
    // SQLite folds the WAL into the database and removes both side files when the last connection
    // closes properly. A leftover here would mean that a connection stayed open or that its close
    // failed.
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_FALSE(fs::exists(path + "-shm"));
}

// ---- One frame, one transaction ----------------------------------------------

TEST(SqliteSettings, WritesReachTheFileOnlyAtCommit) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    auto store = OpenClean(path);
    // A separate connection sees only committed data, so it shows what another process, or a
    // reopen after a crash, would find.
    RawDb raw(path);
    ASSERT_TRUE(raw.Ok());

    // A purchase: two writes of one frame.
    store->SetInt("TotalCash", 100);
    store->SetInt("Vehicle3", 1);
    EXPECT_EQ(raw.Text("TotalCash"), std::nullopt);
    EXPECT_EQ(raw.Text("Vehicle3"), std::nullopt);

    store->Commit();
    EXPECT_EQ(raw.Text("TotalCash"), "100");
    EXPECT_EQ(raw.Text("Vehicle3"), "1");

    store->SetInt("TotalCash", 0);
    store->SetInt("Vehicle4", 1);
    // The store answers with its own pending write at once, while the file still holds the 100 of
    // the previous commit: the two views part until Commit.
    EXPECT_EQ(store->GetInt("TotalCash"), 0);
    EXPECT_EQ(raw.Text("TotalCash"), "100");
    EXPECT_EQ(raw.Text("Vehicle4"), std::nullopt);

    store->Commit();
    EXPECT_EQ(raw.Text("TotalCash"), "0");
    EXPECT_EQ(raw.Text("Vehicle4"), "1");
}

TEST(SqliteSettings, ALockedFileDefersTheWholeFrameToTheNextCommit) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    // Declared before the store, so it is destroyed after it and outlasts every call the store
    // makes.
    FaultyVfs vfs(dir.Path().string());  // counts the sleeps of a commit that would wait
    auto store = OpenClean(path);
    auto& sqlite = dynamic_cast<SqliteSettings&>(*store);
    RawDb other(path);
    // IMMEDIATE takes the write lock at once, without writing anything; a plain BEGIN would take
    // no lock until its first statement.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // another writer holds the lock

    store->SetInt("TotalCash", 100);
    store->SetInt("Vehicle3", 1);
    testing::internal::CaptureStderr();
    // The count belongs to this thread, so sleeps of the store's background thread do not disturb
    // the comparison.
    const int sleepsBefore = FaultyVfs::SleepsOnThisThread();
    store->Commit();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // a short lock is no news
    EXPECT_EQ(FaultyVfs::SleepsOnThisThread(), sleepsBefore) << "a commit must not wait for a lock";
    EXPECT_EQ(sqlite.DeferredCommits(), 1);
    // A deferred frame is still pending in memory, so the game goes on reading its own values.
    EXPECT_EQ(store->GetInt("TotalCash"), 100);

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    // Read after the lock is gone and before the next commit: neither half of the frame may have
    // slipped into the file.
    EXPECT_EQ(other.Text("TotalCash"), std::nullopt);
    EXPECT_EQ(other.Text("Vehicle3"), std::nullopt);

    // The next commit has to carry this new key together with the two held back, so all three
    // appear at once. The counter then stays at 1, because a commit that lands adds nothing to it.
    store->SetInt("Vehicle4", 1);
    store->Commit();
    EXPECT_EQ(other.Text("TotalCash"), "100");
    EXPECT_EQ(other.Text("Vehicle3"), "1");
    EXPECT_EQ(other.Text("Vehicle4"), "1");
    EXPECT_EQ(sqlite.DeferredCommits(), 1);
}

TEST(SqliteSettings, UnchangedWritesLeaveNothingToCommit) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    auto store = OpenClean(path);
    store->SetInt("TotalCash", 500);
    store->SetFloat("Music", 1.0f);
    store->SetString("Name", "Brenko");
    store->Commit();

    RawDb raw(path);
    // Two witnesses are taken: the version seen by another connection and the WAL's bytes. Either
    // would show a transaction that rewrote the same values.
    const int64_t versionBefore = raw.DataVersion();
    const std::string walBefore = ReadBytes(path + "-wal");
    for (int frame = 0; frame < 100; ++frame) {
        store->SetInt("TotalCash", 500);
        store->SetFloat("Music", 1.0f);
        store->SetString("Name", "Brenko");
        store->Commit();
    }
    EXPECT_EQ(raw.DataVersion(), versionBefore) << "no transaction may have been written";
    EXPECT_EQ(ReadBytes(path + "-wal"), walBefore);

    // The counter-check: one real change must move the version, or the equality above would also
    // hold for a version that never moves.
    store->SetInt("TotalCash", 501);
    store->Commit();
    EXPECT_NE(raw.DataVersion(), versionBefore);
}

void CommitOnce(Settings& store, int32_t* cash) {
    // The counter is raised before each write, so the value always differs from the stored one and
    // the commit has something to write.
    store.SetInt("TotalCash", ++*cash);
    store.Commit();
}

// Enough one-page commits to pass the checkpoint threshold (a commit that
// meets the thread's short write is deferred and does not count).
void CommitPastTheCheckpointThreshold(Settings& store, int32_t* cash) {
    const auto& sqlite = dynamic_cast<const SqliteSettings&>(store);
    // Only commits that reached the file advance the loop, so it may run more often than the
    // bound. It can end only after a commit that landed, which is why callers may expect the
    // latest cash value on disk.
    for (int landed = 0; landed < SqliteSettings::kCheckpointPages + 20;) {
        const int64_t deferred = sqlite.DeferredCommits();
        store.SetInt("TotalCash", ++*cash);
        store.Commit();
        if (sqlite.DeferredCommits() == deferred) ++landed;
    }
}

WalCheckpointer& CheckpointerOf(const Settings& store) {
    return *dynamic_cast<const SqliteSettings&>(store).Checkpointer();
}

TEST(SqliteSettings, CheckpointsInTheBackgroundLetTheWalStartOver) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    auto store = OpenClean(path);
    int32_t cash = 0;
    CommitOnce(*store, &cash);  // the WAL's header, with the salt it starts at
    uint32_t starts = WalStarts(path);
    for (int round = 0; round < 3; ++round) {
        CommitPastTheCheckpointThreshold(*store, &cash);
        // The thread checkpoints and starts the WAL over, on its own, and
        // rests only once it has.
        CheckpointerOf(*store).WaitUntilResting();
        // Compared with the salt of the previous round, not with the first one, so each round has
        // to bring a restart of its own.
        ASSERT_NE(WalStarts(path), starts) << "round " << round << ": the WAL never started over";
        starts = WalStarts(path);
    }
    // Started over each round, the WAL never held much more than one round.
    const auto onePage = 4096 + 24;
    // A frame in the WAL is a 4096-byte page plus a 24-byte header. Three rounds appended without
    // a restart would take about three times (kCheckpointPages + 20) frames, past the limit of
    // twice that. A restart overwrites from the beginning and need not shrink the file, so the
    // size shows the longest stretch.
    EXPECT_LT(fs::file_size(path + "-wal"), 2u * (SqliteSettings::kCheckpointPages + 20) * onePage);
    EXPECT_EQ(RawDb(path).Text("TotalCash"), std::to_string(cash));
}

TEST(SqliteSettings, AReaderHoldingAnOlderSnapshotDelaysTheWalRestartButDoesNotStopIt) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    auto store = OpenClean(path);
    int32_t cash = 0;
    CommitOnce(*store, &cash);  // a WAL with frames: the reader's snapshot is in it
    const uint32_t starts = WalStarts(path);
    RawDb reader(path);
    // A plain BEGIN takes no snapshot yet; it is the read that follows which pins the reader to
    // cash 1.
    ASSERT_EQ(reader.Exec("BEGIN"), SQLITE_OK);
    ASSERT_EQ(reader.Text("TotalCash"), "1");  // the read that takes the snapshot

    CommitPastTheCheckpointThreshold(*store, &cash);
    // The thread's round cannot copy past the reader's snapshot...
    CheckpointerOf(*store).WaitForRounds(1);
    EXPECT_EQ(WalStarts(path), starts);
    // ...and once the reader lets go, it starts the WAL over although no
    // commit comes to ask again.
    ASSERT_EQ(reader.Exec("COMMIT"), SQLITE_OK);
    CheckpointerOf(*store).WaitUntilResting();
    EXPECT_NE(WalStarts(path), starts);
    EXPECT_EQ(RawDb(path).Text("TotalCash"), std::to_string(cash));
}

// ---- Unusable files and locations -----------------------------------------

struct BadFile {
    const char* name;
    // A std::string with its own length, because the contents may hold zero bytes.
    std::string bytes;
};

// Opens the store at `path`, whose file holding `bytes` is unusable: a fresh
// store must open on disk, with a message naming the path, and the file must
// be the one moved aside, unchanged. Returns the store; `aside` is its name.
std::unique_ptr<Settings> OpenMovingAside(const TempDir& dir, const std::string& path, const std::string& bytes,
                                          std::string* messages, fs::path* aside) {
    auto store = SqliteSettings::Open(path, messages);
    EXPECT_TRUE(OnDisk(store)) << *messages;
    EXPECT_NE(messages->find(path), std::string::npos) << *messages;
    const auto asideFiles = AsideFiles(dir);
    // EXPECT rather than ASSERT, since gtest's fatal checks return without a value and this
    // function returns the store. The size is therefore tested again before indexing, and `aside`
    // stays untouched unless exactly one file was moved.
    EXPECT_EQ(asideFiles.size(), 1u);
    if (asideFiles.size() == 1) {
        *aside = asideFiles[0];
        EXPECT_EQ(ReadBytes(aside->string()), bytes);
    }
    return store;
}

TEST(SqliteSettings, AnUnusableFileIsMovedAsideUnchangedAndAFreshStoreOpens) {
    // The explicit length of 16 keeps the zero byte that ends SQLite's magic string. With 8176
    // bytes of garbage the file is 8192 bytes long, so it passes a look at its first bytes and
    // fails only when more is read.
    const BadFile badFiles[] = {
        {"garbage", Garbage(10000, 1)},
        {"text", "TotalCash=500\nName=Brenko\n"},
        {"a SQLite header over garbage", std::string("SQLite format 3\0", 16) + Garbage(8176, 2)},
    };
    for (const BadFile& bad : badFiles) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const std::string path = dir.File(kStoreName);
        WriteBytes(path, bad.bytes);

        std::string messages;
        fs::path aside;
        auto store = OpenMovingAside(dir, path, bad.bytes, &messages, &aside);
        EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(settings\.db\.corrupt-\d{8}-\d{6})")))
            << aside;
        // One line that says what happened, not one that says the file stays
        // and another that it moved.
        EXPECT_EQ(std::count(messages.begin(), messages.end(), '\n'), 1) << messages;
        EXPECT_NE(messages.find("; moved it to " + aside.string() + " (nothing in it is deleted) and started a "
                                "fresh store"),
                  std::string::npos)
            << messages;

        ExpectAbsent(*store, "TotalCash");
        // The fresh store must also work as a normal one: it is written, closed and reopened
        // without a message, and the file moved aside must come through all that unchanged.
        store->SetInt("TotalCash", 500);
        store.reset();
        EXPECT_EQ(OpenClean(path)->GetInt("TotalCash"), 500);
        EXPECT_EQ(ReadBytes(aside.string()), bad.bytes);
    }
}

TEST(SqliteSettings, ASecondUnusableFileNeverOverwritesTheFirst) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    const std::string first = Garbage(5000, 3);
    const std::string second = Garbage(7000, 4);
    std::string messages;
    WriteBytes(path, first);
    // The store is a temporary that closes within this statement, so the second garbage is not
    // written under an open database.
    ASSERT_TRUE(OnDisk(SqliteSettings::Open(path, &messages)));
    WriteBytes(path, second);
    ASSERT_TRUE(OnDisk(SqliteSettings::Open(path, &messages)));

    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 2u);
    // The names do not tell which file came first, so the contents are compared as sorted sets.
    // The two opens follow each other closely, and the second aside name has to differ even so.
    std::vector<std::string> contents = {ReadBytes(aside[0].string()), ReadBytes(aside[1].string())};
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {first, second};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(contents, expected);
}

TEST(SqliteSettings, SideFilesMoveAsideWithTheirDatabase) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    const std::string database = Garbage(4096, 5);
    const std::string wal = Garbage(5000, 6);
    WriteBytes(path, database);
    WriteBytes(path + "-wal", wal);

    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    ASSERT_TRUE(OnDisk(store)) << messages;
    const auto aside = AsideFiles(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0].string()), database);
    // The WAL must take the database's new name plus "-wal", because SQLite finds a WAL only by
    // that name. Left behind, it would lie beside the fresh store instead.
    EXPECT_EQ(ReadBytes(aside[0].string() + "-wal"), wal);
    ExpectAbsent(*store, "TotalCash");
}

TEST(SqliteSettings, StraySideFilesOfAMissingDatabaseAreMovedAside) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    const std::string wal = Garbage(5000, 7);
    // Only the WAL exists here, with no database beside it. A new database created under this name
    // would meet a WAL that is not its own.
    WriteBytes(path + "-wal", wal);

    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    ASSERT_TRUE(OnDisk(store)) << messages;
    EXPECT_NE(messages.find(path), std::string::npos) << messages;
    bool found = false;
    // AsideFiles leaves out side files, so the directory is searched by hand for the one expected
    // here.
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("settings.db.corrupt-", 0) == 0 && file.ends_with("-wal")) {
            found = true;
            EXPECT_EQ(ReadBytes(entry.path().string()), wal);
        }
    }
    EXPECT_TRUE(found);
}

TEST(SqliteSettings, ADatabaseOfAnotherSchemaIsMovedAside) {
    // The second schema has a table with the store's own table name and its key and value columns,
    // so a check of names alone would accept it.
    const char* schemas[] = {
        "CREATE TABLE scores (player TEXT, points INTEGER)",
        "CREATE TABLE settings (key TEXT PRIMARY KEY, value)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        TempDir dir;
        const std::string path = dir.File(kStoreName);
        {
            RawDb other(path, /*create=*/true);
            ASSERT_EQ(other.Exec(schema), SQLITE_OK);
        }
        // Read after the raw connection has closed, so the bytes are the finished file that the
        // store will meet.
        const std::string bytes = ReadBytes(path);

        std::string messages;
        fs::path aside;
        OpenMovingAside(dir, path, bytes, &messages, &aside);
        EXPECT_NE(messages.find("another schema"), std::string::npos) << messages;
    }
}

// Damage to page 2, the settings table's root, in a store of `keys` keys
// of 200 bytes each.
struct DamagedPage {
    const char* name;
    // The number of keys decides the shape of page 2: 400 values of 200 bytes need some 80,000
    // bytes, far more than one 4096-byte page, so the root only points to other pages; three fit
    // in a single leaf.
    int keys;
    // Receives the start of the page and changes it in place. A plain function pointer is enough,
    // because the lambdas capture nothing.
    void (*damage)(char* page);
};

TEST(SqliteSettings, AStoreWithADamagedPageIsMovedAside) {
    // A leaf page starts with an 8-byte header, followed by 2-byte cell offsets in key order: cell
    // 0 at bytes 8 and 9, cell 1 at 10 and 11, cell 2 at 12 and 13. Swapping 10-11 with 12-13
    // exchanges the last two keys and leaves the cells themselves intact.
    const DamagedPage damages[] = {
        {"a page header overwritten", 400, [](char* page) { std::memset(page, 0xEE, 64); }},
        // A leaf of three keys whose last two cells are listed the other way
        // round: every row still reads, but a key is not found where it is
        // looked up, so a write would add a second row for it.
        {"keys out of order", 3, [](char* page) { std::swap_ranges(page + 10, page + 12, page + 12); }},
    };
    for (const DamagedPage& damaged : damages) {
        SCOPED_TRACE(damaged.name);
        TempDir dir;
        const std::string path = dir.File(kStoreName);
        {
            auto store = OpenClean(path);
            for (int i = 0; i < damaged.keys; ++i)
                store->SetString("Key" + std::to_string(i), std::string(200, 'a' + i % 26));
        }
        std::string bytes = ReadBytes(path);
        ASSERT_GE(bytes.size(), 8192u);
        // SQLite numbers pages from 1, so page 2 begins at offset 4096. The size check above makes
        // sure the whole page is there before it is written to.
        damaged.damage(bytes.data() + 4096);
        WriteBytes(path, bytes);

        std::string messages;
        fs::path aside;
        // Key0 was in the damaged store, so its absence shows that the new store starts empty and
        // takes over no rows from the old file.
        ExpectAbsent(*OpenMovingAside(dir, path, bytes, &messages, &aside), "Key0");
    }
}

TEST(SqliteSettings, ARowOfTheWrongTypeMakesTheFileUnusable) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    OpenClean(path)->SetInt("TotalCash", 500);
    {
        RawDb other(path);
        // The edit is valid SQL and leaves the file a sound database; only the store's own reading
        // of its rows can find the text where an int was written.
        ASSERT_EQ(other.Exec("UPDATE settings SET value = 'lots' WHERE key = 'TotalCash'"), SQLITE_OK);
        // Copies the edit from the WAL into the main file and empties the WAL, so the store meets
        // the changed row in the database itself.
        ASSERT_EQ(other.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), SQLITE_OK);
    }
    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    ASSERT_TRUE(OnDisk(store)) << messages;
    EXPECT_NE(messages.find("not an int, a float or a string"), std::string::npos) << messages;
    EXPECT_EQ(AsideFiles(dir).size(), 1u);
}

TEST(SqliteSettings, AFileOfANewerFormatThatCanOnlyBeReadIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File(kStoreName);
    OpenClean(path)->SetInt("TotalCash", 500);
    std::string bytes = ReadBytes(path);
    // The read version in the next byte is left alone, so SQLite still opens the file and reads
    // it. The store has to notice that it could never save there.
    bytes[18] = 3;  // the header's write version: above 2, SQLite writes nothing
    WriteBytes(path, bytes);

    std::string messages;
    {
        auto store = SqliteSettings::Open(path, &messages);
        ASSERT_TRUE(OnDisk(store)) << messages;
        EXPECT_NE(messages.find("newer file format"), std::string::npos) << messages;
        const auto aside = AsideFiles(dir);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0].string()), bytes);
        store->SetInt("TotalCash", 700);
        store->Commit();
    }
    // 700 and not 500: the value comes from the fresh store, which could be written, and not from
    // the file moved aside.
    EXPECT_EQ(SqliteSettings::Open(path, &messages)->GetInt("TotalCash"), 700) << messages;
}

TEST(SqliteSettings, AnUnwritableLocationFallsBackToMemory) {
    TempDir dir;
    const std::string blocker = dir.File("not-a-directory");
    // A regular file in place of a directory makes creating anything below it fail for every user,
    // root included, which permissions alone would not do.
    WriteBytes(blocker, "a file where a directory should be");
    const std::string path = blocker + "/brenko/" + kStoreName;

    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(OnDisk(store));
    EXPECT_NE(dynamic_cast<MemorySettings*>(store.get()), nullptr);
    EXPECT_NE(messages.find(path), std::string::npos) << messages;
    EXPECT_NE(messages.find("memory"), std::string::npos) << messages;

    store->SetInt("TotalCash", 500);  // the game still runs
    store->Commit();
    EXPECT_EQ(store->GetInt("TotalCash"), 500);
    EXPECT_EQ(ReadBytes(blocker), "a file where a directory should be");
}

TEST(SqliteSettings, WithoutAMessageSinkProblemsGoToStderr) {
    TempDir dir;
    const std::string blocker = dir.File("not-a-directory");
    WriteBytes(blocker, "x");
    const std::string path = blocker + "/" + kStoreName;
    // Capturing starts before the open and ends before the checks, so only what the open printed
    // is compared.
    testing::internal::CaptureStderr();
    auto store = SqliteSettings::Open(path);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(OnDisk(store));
    EXPECT_NE(printed.find(path), std::string::npos) << printed;
}

TEST(SqliteSettings, AnUnusableFileThatCannotBeMovedIsLeftInPlace) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
    TempDir dir;
    const fs::path locked = dir.Path() / "locked";
    fs::create_directory(locked);
    const std::string path = (locked / kStoreName).string();
    const std::string bytes = Garbage(3000, 8);
    WriteBytes(path, bytes);
    // Read and search permission let the file be opened and read, but renaming it or creating a
    // file next to it needs write permission on the directory.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    // Given back right after the open and before any check, so the directory can be removed again
    // whatever the checks say.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(OnDisk(store));
    EXPECT_NE(messages.find(path), std::string::npos) << messages;
    EXPECT_EQ(ReadBytes(path), bytes);
}

// ---- The default location ----------------------------------------------------

TEST(SqliteSettings, TheDefaultPathFollowsXdgDataHome) {
    EnvGuard dataHome("XDG_DATA_HOME", "/data/home");
    // HOME is set as well, to a different place, so the result shows which of the two variables
    // wins.
    EnvGuard home("HOME", "/home/player");
    EXPECT_EQ(DefaultSettingsPath(), "/data/home/brenko/settings.db");
}

TEST(SqliteSettings, TheDefaultPathFallsBackToHome) {
    // This guard spans all three blocks, while each block sets XDG_DATA_HOME its own way: unset,
    // empty and relative. All three must give the same path.
    EnvGuard home("HOME", "/home/player");
    {
        EnvGuard dataHome("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultSettingsPath(), "/home/player/.local/share/brenko/settings.db");
    }
    {
        EnvGuard dataHome("XDG_DATA_HOME", "");
        EXPECT_EQ(DefaultSettingsPath(), "/home/player/.local/share/brenko/settings.db");
    }
    {
        EnvGuard dataHome("XDG_DATA_HOME", "relative/dir");  // the XDG spec says: ignore it
        EXPECT_EQ(DefaultSettingsPath(), "/home/player/.local/share/brenko/settings.db");
    }
}

}  // namespace
}  // namespace brenko::settings_test
