#include "platform/engine/SqliteSettings.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/engine/MemorySettings.h"

namespace brenko {

namespace fs = std::filesystem;

struct SqliteSettings::OpenFailure {
    bool moveAside = false;  // the file itself is unusable; safe to move it aside
    std::string reason;
    std::string warning;  // the store opened, but with this problem
};

namespace {

constexpr int64_t kApplicationId = 0x42524B4F;  // "BRKO"
constexpr int64_t kSchemaVersion = 1;
constexpr int kOpenBusyMilliseconds = 250;
constexpr int kCloseBusyMilliseconds = 1000;
constexpr int kCheckpointerBusyMilliseconds = 20;
constexpr int kFallbackAutoCheckpointPages = 1000;
// A lock that defers commits for this long is reported.
constexpr std::chrono::seconds kBusyReportedAfter{2};
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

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

constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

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

// Closes a connection that has not been handed to a store.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() {
        if (db != nullptr) sqlite3_close_v2(db);
    }
    sqlite3* Release() { return std::exchange(db, nullptr); }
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

std::string Describe(sqlite3* db, int rc) {
    std::string text = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int systemError = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (systemError != 0) text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

int QueryText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out->assign(text != nullptr ? text : "");
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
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

// Writes page 1 again, its content unchanged. When the WAL has been
// checkpointed to its end, this write starts it over from its beginning,
// which is when SQLite syncs the WAL header; done here, that sync is not
// paid by a commit.
bool RestartWal(sqlite3* db) {
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    if (sqlite3_exec(db, "PRAGMA user_version = 1; COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

template <typename T>
bool Holds(const std::variant<int32_t, float, std::string>& current, const T& value) {
    const T* held = std::get_if<T>(&current);
    if (held == nullptr) return false;
    if constexpr (std::is_same_v<T, float>) {
        return SameBits(*held, value);
    } else {
        return *held == value;
    }
}

}  // namespace

std::string DefaultSettingsPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return (fs::path(dataHome) / "brenko" / "settings.db").string();
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "brenko" / "settings.db").string();
    }
    return (fs::path("brenko") / "settings.db").string();
}

std::unique_ptr<Settings> SqliteSettings::Open(const std::string& path, std::string* messages) {
    const Reporter report(messages);
    const std::string name = path.empty() ? "settings store: " : "settings store " + path + ": ";
    auto fallBack = [&](const std::string& why) -> std::unique_ptr<Settings> {
        report(name + why + "; running on a memory store, nothing will be saved this run");
        return std::make_unique<MemorySettings>();
    };

    if (path.empty()) return fallBack("no path given");
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) {
        std::error_code error;
        fs::create_directories(parent, error);
        if (error) return fallBack("cannot create directory " + parent.string() + ": " + error.message());
    }

    std::string aside;
    std::string error;
    const bool existed = Exists(path);
    if (!existed) {
        // Side files without their database would be read into a fresh one.
        bool leftovers = false;
        for (const char* side : kSideFiles) leftovers = leftovers || Exists(path + side);
        if (leftovers) {
            if (!MoveAside(path, &aside, &error)) return fallBack("stray side files: " + error);
            std::string moved;
            for (const char* side : kSideFiles) {
                if (Exists(aside + side)) moved += (moved.empty() ? "" : ", ") + aside + side;
            }
            report(name + "the database is missing but its side files were there; moved them to " + moved);
        }
    }

    OpenFailure failure;
    if (auto store = TryOpen(path, &failure)) {
        if (!failure.warning.empty()) report(name + failure.warning);
        return store;
    }
    if (!existed || !failure.moveAside) return fallBack(failure.reason);

    report(name + "the file " + failure.reason + "; it is kept as it was");
    if (!MoveAside(path, &aside, &error)) return fallBack(error + "; the file is left where it was");
    report(name + "moved the unusable file to " + aside + "; starting a fresh store");

    failure = OpenFailure{};
    if (auto store = TryOpen(path, &failure)) {
        if (!failure.warning.empty()) report(name + failure.warning);
        return store;
    }
    return fallBack("cannot create a fresh store: " + failure.reason);
}

std::unique_ptr<SqliteSettings> SqliteSettings::TryOpen(const std::string& path, OpenFailure* failure) {
    Connection main;
    auto fail = [&](int rc, const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = IsFileProblem(rc);
        failure->reason = what + ": " + Describe(main.db, rc);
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
    if (sqlite3_db_readonly(main.db, "main") == 1) return unusable("is read-only");

    // 1. Read-only checks: a database, intact, empty or with our schema.
    std::string check;
    rc = QueryText(main.db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return fail(rc, "cannot be read");
    if (check != "ok") return unusable("fails PRAGMA quick_check (" + check + ")");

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

    auto store = std::unique_ptr<SqliteSettings>(new SqliteSettings(path, main.Release(), nullptr));
    sqlite3* db = store->db_;
    auto storeFail = [&](int code, const std::string& what) -> std::unique_ptr<SqliteSettings> {
        failure->moveAside = IsFileProblem(code);
        failure->reason = what + ": " + Describe(db, code);
        return nullptr;
    };
    std::string error;
    if (!fresh && (rc = store->LoadAll()) != SQLITE_OK) {
        if (rc == SQLITE_MISMATCH) return unusable("holds a value that is not an int, a float or a string");
        return storeFail(rc, "cannot be read");
    }

    // 2. From here on the file is ours and may be written.
    std::string mode;
    rc = QueryText(db, "PRAGMA journal_mode = WAL", &mode);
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
    Connection checkpoint;
    rc = sqlite3_open_v2(path.c_str(), &checkpoint.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(checkpoint.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(checkpoint.db, kCheckpointerBusyMilliseconds);
        // A connection opens the WAL, and so can checkpoint, only once it
        // has read; its own writes (RestartWal) need no sync of their own.
        std::string checkpointMode;
        rc = QueryText(checkpoint.db, "PRAGMA journal_mode", &checkpointMode);
        if (rc == SQLITE_OK) rc = sqlite3_exec(checkpoint.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK) {
        sqlite3_wal_autocheckpoint(db, 0);
        store->checkpointDb_ = checkpoint.Release();
        sqlite3_wal_hook(db, &SqliteSettings::OnWalCommit, store.get());
    } else {
        failure->warning = "no connection for background checkpoints (" + Describe(checkpoint.db, rc) +
                           "); commits will checkpoint now and then";
        sqlite3_wal_autocheckpoint(db, kFallbackAutoCheckpointPages);
    }
    // Puts a WAL header in place (and syncs it) now rather than in the first
    // commit; a WAL that a crash left long gets its checkpoint through the hook.
    RestartWal(db);
    if (store->checkpointDb_ != nullptr) {
        store->checkpointer_ = std::thread(&SqliteSettings::CheckpointLoop, store.get());
    }

    sqlite3_busy_timeout(db, 0);  // a locked file defers a commit, never stalls the frame
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db, sqlite3* checkpointDb)
    : path_(std::move(path)), db_(db), checkpointDb_(checkpointDb) {}

SqliteSettings::~SqliteSettings() {
    if (checkpointer_.joinable()) {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_one();
        checkpointer_.join();
    }
    if (upsert_ != nullptr && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kCloseBusyMilliseconds);
        const int rc = WritePending();
        if (rc != SQLITE_OK) {
            std::cerr << "settings store " << path_ << ": the last " << pending_.size()
                      << " changes are lost, the final commit failed: " << Describe(db_, rc) << '\n';
        }
    }
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(statement);
    sqlite3_close_v2(checkpointDb_);
    sqlite3_close_v2(db_);  // the last connection checkpoints and removes the WAL
}

bool SqliteSettings::Prepare(std::string* error) {
    const struct {
        sqlite3_stmt** statement;
        const char* sql;
    } statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&upsert_, kUpsert},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const auto& [statement, sql] : statements) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (rc != SQLITE_OK) {
            *error = std::string("cannot prepare \"") + sql + "\": " + Describe(db_, rc);
            return false;
        }
    }
    return true;
}

// SQLITE_OK, SQLITE_MISMATCH for a row that is not an int, a float or a
// string of int32 and float range, or the error that stopped the reading.
int SqliteSettings::LoadAll() {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &select, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "", sqlite3_column_bytes(select, 0));
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        Value value;
        if (kind == kIntKind && type == SQLITE_INTEGER) {
            const int64_t number = sqlite3_column_int64(select, 2);
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                break;
            }
            value = static_cast<int32_t>(number);
        } else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double real = sqlite3_column_double(select, 2);
            if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) break;
            value = static_cast<float>(real);
        } else if (kind == kFloatKind && type == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (kind == kStringKind && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            value = std::string(text != nullptr ? text : "", sqlite3_column_bytes(select, 2));
        } else {
            break;
        }
        cache_.insert_or_assign(std::move(key), Entry{std::move(value)});
    }
    sqlite3_finalize(select);
    if (rc == SQLITE_ROW) return SQLITE_MISMATCH;
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

template <typename T>
T SqliteSettings::Get(const std::string& key) const {
    const auto it = cache_.find(key);
    if (it == cache_.end()) return T{};
    const T* value = std::get_if<T>(&it->second.value);
    return value != nullptr ? *value : T{};
}

int32_t SqliteSettings::GetInt(const std::string& key) const { return Get<int32_t>(key); }
float SqliteSettings::GetFloat(const std::string& key) const { return Get<float>(key); }
std::string SqliteSettings::GetString(const std::string& key) const { return Get<std::string>(key); }
bool SqliteSettings::HasKey(const std::string& key) const { return cache_.contains(key); }

template <typename T>
void SqliteSettings::Set(const std::string& key, const T& value) {
    auto it = cache_.find(key);
    if (it == cache_.end()) {
        it = cache_.emplace(key, Entry{Value(std::in_place_type<T>, value)}).first;
    } else if (Holds(it->second.value, value)) {
        return;
    } else if (T* held = std::get_if<T>(&it->second.value)) {
        *held = value;
    } else {
        it->second.value.template emplace<T>(value);
    }
    if (it->second.pending) return;
    it->second.pending = true;
    pending_.push_back(&*it);
}

void SqliteSettings::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void SqliteSettings::SetFloat(const std::string& key, float value) { Set(key, value); }
void SqliteSettings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SqliteSettings::Commit() {
    if (pending_.empty()) return;
    const int rc = WritePending();
    if (rc == SQLITE_OK) {
        failing_ = false;
        failureReported_ = false;
        return;
    }
    // The changes stay pending and go with the next commit. A lock (the
    // checkpoint thread's short write, another process) is reported only
    // when it lasts; an error at once.
    ++deferredCommits_;
    const auto now = std::chrono::steady_clock::now();
    if (!failing_) {
        failing_ = true;
        failingSince_ = now;
    }
    if (failureReported_) return;
    if ((rc & 0xff) == SQLITE_BUSY && now - failingSince_ < kBusyReportedAfter) return;
    failureReported_ = true;
    std::cerr << "settings store " << path_ << ": commit failed, " << pending_.size()
              << " changes kept for the next commit: " << Describe(db_, rc) << '\n';
}

int SqliteSettings::WritePending() {
    auto failed = [&](int rc) {
        RollBack();
        return rc;
    };

    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return failed(rc);
    for (const auto* entry : pending_) {
        const std::string& key = entry->first;
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (const auto* number = std::get_if<int32_t>(&entry->second.value)) {
            sqlite3_bind_int(upsert_, 2, kIntKind);
            sqlite3_bind_int(upsert_, 3, *number);
        } else if (const auto* real = std::get_if<float>(&entry->second.value)) {
            sqlite3_bind_int(upsert_, 2, kFloatKind);
            sqlite3_bind_double(upsert_, 3, *real);
        } else {
            const auto& text = std::get<std::string>(entry->second.value);
            sqlite3_bind_int(upsert_, 2, kStringKind);
            sqlite3_bind_text(upsert_, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        if (rc != SQLITE_DONE) return failed(rc);
    }
    rc = sqlite3_step(commit_);
    sqlite3_reset(commit_);
    if (rc != SQLITE_DONE) return failed(rc);
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    landedCommits_.fetch_add(1, std::memory_order_relaxed);
    return SQLITE_OK;
}

void SqliteSettings::RollBack() {
    if (sqlite3_get_autocommit(db_) != 0) return;
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

int SqliteSettings::OnWalCommit(void* self, sqlite3*, const char*, int walPages) {
    if (walPages < kCheckpointPages) return SQLITE_OK;
    auto* store = static_cast<SqliteSettings*>(self);
    {
        std::lock_guard lock(store->checkpointMutex_);
        if (store->checkpointWanted_) return SQLITE_OK;
        store->checkpointWanted_ = true;
    }
    store->checkpointWake_.notify_one();
    return SQLITE_OK;
}

void SqliteSettings::CheckpointLoop() {
    // A first checkpoint warms the thread up before the first frame; it
    // writes nothing that a reader could see.
    sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::unique_lock lock(checkpointMutex_);
    for (;;) {
        checkpointWake_.wait(lock, [this] { return stopping_ || checkpointWanted_; });
        if (stopping_) return;
        checkpointWanted_ = false;
        lock.unlock();
        CheckpointOnce();
        lock.lock();
    }
}

void SqliteSettings::CheckpointOnce() {
    int walPages = 0;
    int copied = 0;
    const uint64_t commitsBefore = landedCommits_.load(std::memory_order_relaxed);
    int rc = sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walPages, &copied);
    if (rc != SQLITE_OK || walPages == 0) return;
    // The WAL can start over once it is checkpointed to its very end: not if
    // a commit landed meanwhile (no use taking the write lock then; the
    // commit has asked for the next round).
    bool reachedTheEnd = copied == walPages && landedCommits_.load(std::memory_order_relaxed) == commitsBefore;
    if (!reachedTheEnd && walPages >= kCatchUpPages) {
        // Commits follow each other too closely for passive checkpoints to
        // reach the end. A full checkpoint holds writers off while it copies
        // what is left: the commits it meets are deferred, not kept waiting.
        rc = sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_FULL, &walPages, &copied);
        reachedTheEnd = rc == SQLITE_OK && copied == walPages;
    }
    if (reachedTheEnd) RestartWal(checkpointDb_);
}

}  // namespace brenko
