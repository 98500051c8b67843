#include "platform/engine/SqliteSettingsOpener.h"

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

#include "platform/engine/MemorySettings.h"
#include "platform/engine/SqliteConnection.h"
#include "platform/engine/SqliteSettings.h"
#include "platform/engine/WalCheckpointer.h"

namespace brenko {

namespace fs = std::filesystem;

struct SqliteSettingsOpener::OpenFailure {
    bool moveAside = false;  // the file itself is unusable; safe to move it aside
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

// Errors that say the file itself cannot be used (as opposed to a lock held
// by someone else or a lack of memory or space).
bool IsFileProblem(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_IOERR:
        case SQLITE_READONLY:
        case SQLITE_SCHEMA:
            return true;
        default:
            return false;
    }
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

}  // namespace

std::unique_ptr<Settings> SqliteSettingsOpener::Open(const std::string& path, std::string* messages) {
    const Reporter report(messages);
    std::string reason = "no path given";
    if (!path.empty()) {
        if (auto store = OpenOnDisk(path, ReadOnly::Allowed, messages, &reason)) return store;
    }
    report(StoreName(path) + reason + "; running on a memory store, nothing will be saved this run");
    return std::make_unique<MemorySettings>(MemorySettings::Role::FallbackKeepingNothing);
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::Reopen(const std::string& path, std::string* messages) {
    std::string reason;
    auto store = OpenOnDisk(path, ReadOnly::Refused, messages, &reason);
    const Reporter report(messages);
    if (store == nullptr) report(StoreName(path) + reason);
    return store;
}

std::string SqliteSettingsOpener::StoreName(const std::string& path) {
    return path.empty() ? "settings store: " : "settings store " + path + ": ";
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::OpenOnDisk(const std::string& path, ReadOnly readOnly,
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
    if (auto store = TryOpen(path, readOnly, &failure)) {
        if (!failure.warning.empty()) report(name + failure.warning);
        return store;
    }
    if (!existed || !failure.moveAside) return fail(failure.reason);

    report(name + "the file " + failure.reason + "; it is kept as it was");
    if (!MoveAside(path, &aside, &error)) return fail(error + "; the file is left where it was");
    report(name + "moved the unusable file to " + aside + "; starting a fresh store");

    failure = OpenFailure{};
    if (auto store = TryOpen(path, readOnly, &failure)) {
        if (!failure.warning.empty()) report(name + failure.warning);
        return store;
    }
    return fail("cannot create a fresh store: " + failure.reason);
}

std::unique_ptr<SqliteSettings> SqliteSettingsOpener::TryOpen(const std::string& path, ReadOnly readOnly,
                                                              OpenFailure* failure) {
    SqliteConnection main;
    auto fail = [&](int rc, const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = IsFileProblem(rc);
        failure->reason = what + ": " + DescribeSqliteError(main.db, rc);
        return nullptr;
    };
    auto unusable = [&](const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = true;
        failure->reason = what;
        return nullptr;
    };

    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int rc = sqlite3_open_v2(path.c_str(), &main.db, kFlags, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot be opened");
    sqlite3_extended_result_codes(main.db, 1);
    // Until the file is known to be ours, closing must not checkpoint a WAL
    // into it: a rejected file is kept exactly as it was.
    sqlite3_db_config(main.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(main.db, kOpenBusyMilliseconds);

    // 1. Read-only checks: a database, intact, empty or with our schema.
    std::string check;
    rc = QuerySqliteText(main.db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "cannot be read");
    if (check != "ok") return unusable("fails PRAGMA quick_check (" + check + ")");
    // A header from a newer file format lets SQLite read the file but never
    // write to it: every commit would fail, so it is not a store to run on.
    if (WrittenInANewerFormat(path)) return unusable("is in a newer file format, which can be read but not written");
    // Known only once the header has been read.
    const bool writable = sqlite3_db_readonly(main.db, "main") == 0;
    if (!writable && readOnly == ReadOnly::Refused) {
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
        failure->moveAside = IsFileProblem(code);
        failure->reason = what + ": " + DescribeSqliteError(db, code);
        return nullptr;
    };
    std::string error;
    if (!fresh && (rc = store->LoadAll()) != SQLITE_OK) {
        if (rc == SQLITE_MISMATCH) return unusable("holds a value that is not an int, a float or a string");
        return storeFail(rc, "cannot be read");
    }
    if (!writable) {
        // A sound store that only cannot be written: the game runs on what it
        // holds, and the store writes once the file lets it (SqliteSettings).
        store->Detach();
        store->failing_ = true;
        store->failureReported_ = true;  // by the warning below
        failure->warning = "the file is read-only; the game goes on with what it holds, and changes are "
                           "kept in memory until the file can be written";
        return store;
    }

    // 2. From here on the file is ours and may be written.
    std::string mode;
    rc = QuerySqliteText(db, "PRAGMA journal_mode = WAL", &mode);
    if (rc != SQLITE_OK) return storeFail(rc, "cannot switch to WAL mode");
    if (mode != "wal") {
        failure->reason = "cannot switch to WAL mode (journal mode stays " + mode + ")";
        return nullptr;
    }
    if (fresh && (rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return storeFail(rc, "cannot create the schema");
    }
    rc = sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return storeFail(rc, "cannot set synchronous = NORMAL");
    if (!store->Prepare(&error)) {
        failure->reason = error;
        return nullptr;
    }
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
