#include "platform/engine/store/SqliteSettingsOpener.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/store/SqliteConnection.h"
#include "platform/engine/store/SqliteSettings.h"
#include "platform/engine/store/StoreLock.h"
#include "platform/engine/store/WalCheckpointer.h"

namespace brenko {

namespace fs = std::filesystem;

struct SqliteSettingsOpener::OpenFailure {
    bool moveAside = false;  // what the file holds is unusable; safe to move it aside
    bool environment = false;  // the file could not be opened or read as it is (space, permissions, ...)
    std::string reason;
    std::string warning;  // the store opened, but with this problem
};

namespace {

constexpr int64_t kApplicationId = 0x42524B4F;  // "BRKO"
constexpr int64_t kSchemaVersion = 1;
constexpr int kOpenBusyMilliseconds = 250;
constexpr int kFallbackAutoCheckpointPages = 1000;
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"  // 0 int, 1 float, 2 string
    " value"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1112689487;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1112689487);

// One line per problem, to the caller's text or to stderr.
class Reporter {
public:
    explicit Reporter(std::string* sink) : sink_(sink) {}
    void operator()(const std::string& line) const {
        if (sink_ == nullptr) {
            std::cerr << line << '\n';
            return;
        }
        sink_->append(line);
        sink_->push_back('\n');
    }

private:
    std::string* sink_;
};

// Errors that say what the file holds cannot be used.
bool IsContentProblem(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
}

// Errors that say the file cannot be opened or read where it is now (no
// space for its side files, a read-only file system, permissions): nothing
// about what it holds.
bool IsAccessProblem(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_FULL:
            return true;
        default:
            return false;
    }
}

// A regular file that starts as every SQLite database does: worth reading
// without writing before it is taken for unusable.
bool LooksLikeADatabase(const std::string& path) {
    constexpr char kMagic[] = "SQLite format 3";
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    char header[sizeof kMagic] = {};
    return file.read(header, sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

// Changes in a write-ahead log can only be read with its index beside it,
// which must be written: a file that has them cannot be read unchanged.
bool HasLoggedChanges(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path + "-wal", error);
    return !error && size > 0;
}

// `file:` URI of a path, for the immutable read.
std::string FileUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    *out = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
    sqlite3_finalize(statement);
    return rc;
}

// True when the table `settings` has exactly our columns.
int HasOurTable(sqlite3* db, bool* ours) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(settings)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    static constexpr struct {
        const char* name;
        int pk;
    } kColumns[] = {{"key", 1}, {"kind", 0}, {"value", 0}};
    size_t count = 0;
    bool match = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const int pk = sqlite3_column_int(statement, 5);
        if (count >= std::size(kColumns) || name == nullptr ||
            std::strcmp(name, kColumns[count].name) != 0 || pk != kColumns[count].pk) {
            match = false;
        }
        ++count;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return rc;
    *ours = match && count == std::size(kColumns);
    return SQLITE_OK;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Renames without ever replacing `to`. Returns 0 or an errno value.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The file system cannot rename without replacing: link, then unlink.
    if (link(from.c_str(), to.c_str()) != 0) return errno;
    if (unlink(from.c_str()) != 0) return errno;
    return 0;
}

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves `path` and its side files, whichever exist, to a name of the form
// path.corrupt-YYYYmmdd-HHMMSS[-n] that no file has yet.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
    const std::string stem = path + ".corrupt-" + LocalTimeStamp();
    for (int n = 1; n <= 1000; ++n) {
        const std::string base = n == 1 ? stem : stem + "-" + std::to_string(n);
        bool taken = Exists(base);
        for (const char* side : kSideFiles) taken = taken || Exists(base + side);
        if (taken) continue;

        if (Exists(path)) {
            const int rc = RenameNoReplace(path, base);
            if (rc == EEXIST) continue;
            if (rc != 0) {
                *error = "cannot rename it to " + base + ": " + std::strerror(rc);
                return false;
            }
        }
        *aside = base;
        for (const char* side : kSideFiles) {
            if (!Exists(path + side)) continue;
            const int rc = RenameNoReplace(path + side, base + side);
            if (rc != 0) {
                *error = "moved it to " + base + " but cannot move " + path + side + ": " +
                         std::strerror(rc);
                return false;
            }
        }
        return true;
    }
    *error = "no free name of the form " + stem + "-N";
    return false;
}

// The file header's write version (byte 18): 1 and 2 are the formats this
// SQLite writes; a larger one is a newer format it may only read.
bool WrittenInANewerFormat(const std::string& path) {
    constexpr std::streamoff kWriteVersionOffset = 18;
    constexpr int kNewestWritable = 2;
    std::ifstream file(path, std::ios::binary);
    char version = 0;
    if (!file.seekg(kWriteVersionOffset) || !file.get(version)) return false;
    return static_cast<unsigned char>(version) > kNewestWritable;
}

// Why the path can hold no store (a device such as /dev/null, a folder, a
// pipe), so that nothing, not even a lock, is made beside it; empty for a
// regular file or a new path.
std::string NotAStoreFile(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status) || fs::is_regular_file(status)) return "";
    return "is not a regular file (a device, a folder or a pipe?)";
}

}  // namespace

std::unique_ptr<Settings> SqliteSettingsOpener::Open(const std::string& path, std::string* messages) {
    const Reporter report(messages);
    std::string reason = path.empty() ? "no path given" : NotAStoreFile(path);
    if (reason.empty()) {
        auto lock = Claim(path);
        if (lock->state() != StoreLock::State::Held) return OpenBesideAnother(path, *lock, messages);
        if (auto store = OpenOnDisk(path, Mode::WriteOrRead, messages, &reason)) {
            store->lock_ = std::move(lock);
            return store;
        }
    }
    report(StoreName(path) + reason + "; running on a memory store, nothing will be saved this run");
    return std::make_unique<MemorySettings>(MemorySettings::Role::FallbackKeepingNothing);
}

std::unique_ptr<StoreLock> SqliteSettingsOpener::Claim(const std::string& path) {
    std::error_code ignored;  // the lock and OpenOnDisk say what is wrong with the directory
    fs::create_directories(fs::path(path).parent_path(), ignored);
    return std::make_unique<StoreLock>(path);
}

std::string SqliteSettingsOpener::NotSaved(const StoreLock& lock) {
    return std::string(kNotSaved) + " (" + lock.problem() + ")";
}

// The other game writes the store as its player plays, or may: this one
// shows what it holds now and keeps its own changes in memory, never on the
// file.
std::unique_ptr<Settings> SqliteSettingsOpener::OpenBesideAnother(const std::string& path, const StoreLock& lock,
                                                                  std::string* messages) {
    auto copy = std::make_unique<MemorySettings>(MemorySettings::Role::FallbackKeepingNothing);
    OpenFailure failure;
    std::string read = "shows what it holds";
    if (auto store = TryOpen(path, Mode::Read, &failure)) {
        for (const auto& [key, entry] : store->cache_) {
            if (const auto* number = std::get_if<int32_t>(&entry.value)) copy->SetInt(key, *number);
            else if (const auto* real = std::get_if<float>(&entry.value)) copy->SetFloat(key, *real);
            else copy->SetString(key, std::get<std::string>(entry.value));
        }
    } else {
        read = "cannot read it (" + failure.reason + ")";
    }
    const Reporter report(messages);
    const std::string who = lock.state() == StoreLock::State::Taken ? "another Brenko is running on this store"
                                                                     : "its lock cannot be held";
    report(StoreName(path) + NotSaved(lock) + ": " + who + "; this one runs on a memory store that " + read +
           " and saves nothing, so that neither overwrites the other's progress");
    return copy;
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::Reopen(const std::string& path, std::string* messages) {
    std::string reason;
    auto store = OpenOnDisk(path, Mode::Write, messages, &reason);
    const Reporter report(messages);
    if (store == nullptr) report(StoreName(path) + reason);
    return store;
}

std::string SqliteSettingsOpener::StoreName(const std::string& path) {
    return path.empty() ? "settings store: " : "settings store " + path + ": ";
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::OpenOnDisk(const std::string& path, Mode mode,
                                                                 std::string* messages, std::string* reason) {
    const Reporter report(messages);
    const std::string name = StoreName(path);
    auto fail = [&](const std::string& why) -> std::unique_ptr<SqliteSettings> {
        *reason = why;
        return nullptr;
    };

    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        fs::create_directories(parent, error);
        if (error) return fail("cannot create directory " + parent.string() + ": " + error.message());
    }

    std::string aside;
    std::string error;
    const bool existed = Exists(path);
    if (!existed) {
        // Side files without their database would be read into a fresh one.
        bool leftovers = false;
        for (const char* side : kSideFiles) leftovers = leftovers || Exists(path + side);
        if (leftovers) {
            if (!MoveAside(path, &aside, &error)) return fail("stray side files: " + error);
            std::string moved;
            for (const char* side : kSideFiles) {
                if (Exists(aside + side)) moved += (moved.empty() ? "" : ", ") + aside + side;
            }
            report(name + "the database is missing but its side files were there; moved them to " + moved);
        }
    }

    OpenFailure failure;
    if (auto store = TryOpen(path, mode, &failure)) {
        if (!failure.warning.empty()) report(name + failure.warning);
        return store;
    }
    if (!existed) return fail(failure.reason);
    if (failure.environment && LooksLikeADatabase(path)) {
        // Not corrupt, only not openable here and now: read it without
        // writing a byte (or its side files) and never move a sound file.
        OpenFailure unchanged;
        std::unique_ptr<SqliteSettings> store;
        if (HasLoggedChanges(path)) unchanged.reason = "its write-ahead log holds changes that cannot be read now";
        else store = TryOpen(path, Mode::ReadUnchanged, &unchanged);
        if (store != nullptr && mode == Mode::WriteOrRead) {
            report(name + "cannot open the file as usual (" + failure.reason + "); it is " + unchanged.warning);
            return store;
        }
        if (!unchanged.moveAside)
            return fail("the file " + failure.reason + (store ? "; it is sound" : "; " + unchanged.reason) +
                        " and is left as it is");
        failure = unchanged;
    }
    if (!failure.moveAside) return fail(failure.reason);

    const std::string unusable = "the file " + failure.reason;
    if (!MoveAside(path, &aside, &error))
        return fail(unusable + "; it cannot be moved aside (" + error + ") and is left where it was");
    failure = OpenFailure{};
    if (auto store = TryOpen(path, mode, &failure)) {
        report(name + unusable + "; moved it to " + aside + " (nothing in it is deleted) and started a fresh store" +
               (failure.warning.empty() ? "" : "; " + failure.warning));
        return store;
    }
    return fail(unusable + "; moved it to " + aside + ", but cannot create a fresh store: " + failure.reason);
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::TryOpen(const std::string& path, Mode mode,
                                                              OpenFailure* failure) {
    SqliteConnection main;
    auto fail = [&](int rc, const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = IsContentProblem(rc);
        failure->environment = IsAccessProblem(rc);
        failure->reason = what + ": " + DescribeSqliteError(main.db, rc);
        return nullptr;
    };
    auto unusable = [&](const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = true;
        failure->reason = what;
        return nullptr;
    };

    const bool reads = mode == Mode::Read || mode == Mode::ReadUnchanged;
    const int flags = (reads ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                      SQLITE_OPEN_NOMUTEX | (mode == Mode::ReadUnchanged ? SQLITE_OPEN_URI : 0);
    const std::string name = mode == Mode::ReadUnchanged ? FileUri(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &main.db, flags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot be opened");
    sqlite3_extended_result_codes(main.db, 1);
    // Until the file is known to be ours, closing must not checkpoint a WAL
    // into it: a rejected file is kept exactly as it was.
    sqlite3_db_config(main.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(main.db, kOpenBusyMilliseconds);

    // 1. Read-only checks: a database, intact, empty or with our schema.
    // The full check, not quick_check: that one misses keys stored out of
    // order, which read back but are not found where a write looks for them.
    std::string check;
    rc = QuerySqliteText(main.db, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "cannot be read");
    if (check != "ok") return unusable("fails PRAGMA integrity_check (" + check + ")");
    // A header from a newer file format lets SQLite read the file but never
    // write to it: every commit would fail, so it is not a store to run on.
    if (WrittenInANewerFormat(path)) return unusable("is in a newer file format, which can be read but not written");
    // Known only once the header has been read.
    const bool writable = sqlite3_db_readonly(main.db, "main") == 0;
    if (!writable && mode == Mode::Write) {
        failure->reason = "the file is read-only";
        return nullptr;
    }

    int64_t objects = 0;
    int64_t applicationId = 0;
    int64_t version = 0;
    if ((rc = QueryInt(main.db, "SELECT count(*) FROM sqlite_schema", &objects)) != SQLITE_OK ||
        (rc = QueryInt(main.db, "PRAGMA application_id", &applicationId)) != SQLITE_OK ||
        (rc = QueryInt(main.db, "PRAGMA user_version", &version)) != SQLITE_OK) {
        return fail(rc, "cannot be read");
    }
    const bool fresh = objects == 0 && applicationId == 0 && version == 0;
    if (!fresh) {
        bool ours = false;
        if ((rc = HasOurTable(main.db, &ours)) != SQLITE_OK) return fail(rc, "cannot be read");
        if (!ours || applicationId != kApplicationId || version != kSchemaVersion) {
            return unusable("is not a Brenko settings store (another schema)");
        }
    }

    auto store = std::unique_ptr<SqliteSettings>(new SqliteSettings(path, main.Release()));
    sqlite3* db = store->db_;
    auto storeFail = [&](int code, const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = IsContentProblem(code);
        failure->environment = IsAccessProblem(code);
        failure->reason = what + ": " + DescribeSqliteError(db, code);
        return nullptr;
    };
    // The file is sound and its values are loaded: a store that cannot be
    // written now runs on them and writes once it can (SqliteSettings).
    auto runUnsaved = [&](const std::string& why) {
        store->Detach();
        store->failing_ = true;
        store->failureReported_ = true;  // by the warning
        failure->warning = why + "; the game goes on with what it holds (progress not saved) and tries to write "
                                 "again about once a second";
        return std::move(store);
    };
    std::string error;
    if (!fresh && (rc = store->LoadAll()) != SQLITE_OK) {
        if (rc == SQLITE_MISMATCH) return unusable("holds a value that is not an int, a float or a string");
        return storeFail(rc, "cannot be read");
    }
    if (mode == Mode::ReadUnchanged) return runUnsaved("read without writing");
    if (!writable || reads) return runUnsaved("the file is read-only");

    // 2. From here on the file is ours and may be written. It has passed
    // its checks: a failure now (a full disk) is no reason to set it aside.
    auto cannotWrite = [&](const std::string& why) -> std::unique_ptr<SqliteSettings> {
        if (mode == Mode::WriteOrRead) return runUnsaved("cannot be written now (" + why + ")");
        failure->reason = why;
        return nullptr;
    };
    std::string journal;
    rc = QuerySqliteText(db, "PRAGMA journal_mode = WAL", &journal);
    if (rc != SQLITE_OK) return cannotWrite("cannot switch to WAL mode: " + DescribeSqliteError(db, rc));
    if (journal != "wal") return cannotWrite("cannot switch to WAL mode (journal mode stays " + journal + ")");
    if (fresh && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        std::string why = "cannot create the schema: " + DescribeSqliteError(db, rc);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return cannotWrite(why);
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return cannotWrite("cannot set synchronous = NORMAL: " + DescribeSqliteError(db, rc));
    if (!store->Prepare(&error)) return cannotWrite(error);
    // 3. The checkpoint thread's own connection; the main one never checkpoints.
    std::string checkpointError;
    store->checkpointer_ = WalCheckpointer::Attach(path, db, &checkpointError);
    if (store->checkpointer_ == nullptr) {
        failure->warning = "no connection for background checkpoints (" + checkpointError +
                           "); commits will checkpoint now and then";
        sqlite3_wal_autocheckpoint(db, kFallbackAutoCheckpointPages);
    }
    // Puts a WAL header in place (and syncs it) now rather than in the first
    // commit; a WAL that a crash left long gets its checkpoint through the hook.
    WalCheckpointer::RestartWal(db);
    if (store->checkpointer_ != nullptr) store->checkpointer_->Start();

    sqlite3_busy_timeout(db, 0);  // a locked file defers a commit, never stalls the frame
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

}  // namespace brenko
