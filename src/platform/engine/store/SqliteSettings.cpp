/*
 * Keeps settings in a hash map and copies changed entries to an SQLite table in batches. A setter
 * updates the map and queues the entry in pending_; Commit writes the queue in one transaction and
 * empties it only after the COMMIT succeeds. A failed write leaves the queue for a later try, and
 * failing_, backingOff_ and commitsSinceTry_ decide when that happens and whether it is reported.
 * When the path no longer names the open file, LoseFile drops the connection and queues every key,
 * and Reattach takes over a new connection built by SqliteSettingsOpener.
 */
#include "platform/engine/store/SqliteSettings.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/engine/store/SqliteConnection.h"
#include "platform/engine/store/SqliteSettingsOpener.h"

namespace brenko {

namespace fs = std::filesystem;

namespace {

// Only the destructor's last commit waits for a lock; the opener leaves the connection with a busy
// timeout of zero.
constexpr int kCloseBusyMilliseconds = 1000;
// A lock that defers commits for this long is reported.
constexpr std::chrono::seconds kBusyReportedAfter{2};

// These numbers are stored in the kind column, so changing one would make existing rows load as
// another type or be rejected by LoadAll.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Updates kind along with value, because a setter may change the type of an existing key.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Compares bits, not values: a NaN equals the same NaN, so setting it again queues nothing, while
// 0.0f and -0.0f differ and the change is saved.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// A different type counts as a change even when the numbers agree: int 1 over float 1.0f is
// written.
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
    // An empty HOME is passed over, as it would give the relative path
    // .local/share/brenko/settings.db.
    if (home != nullptr && home[0] != '\0') {
        return (fs::path(home) / ".local" / "share" / "brenko" / "settings.db").string();
    }
    return (fs::path("brenko") / "settings.db").string();
}

std::unique_ptr<Settings> SqliteSettings::Open(const std::string& path, std::string* messages) {
    return SqliteSettingsOpener::Open(path, messages);
}

// Takes ownership of db, which Detach closes. The statements are still null here; Prepare fills
// them, and the checkpointer is attached after that.
SqliteSettings::SqliteSettings(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

// A file that moved since the last commit is noticed here, so the final write goes to a new store
// and not into the lost file. lock_ is a member and is released after this body, when Detach has
// already closed the database.
SqliteSettings::~SqliteSettings() {
    if (db_ != nullptr && FileMoved()) LoseFile();
    if (db_ == nullptr && !pending_.empty()) Reattach();
    if (checkpointer_ != nullptr) checkpointer_->Stop();
    if (!pending_.empty()) {
        int rc = SQLITE_CANTOPEN;
        // Null when Reattach failed or there is no connection; rc then keeps SQLITE_CANTOPEN and
        // the loss is reported.
        if (upsert_ != nullptr) {
            sqlite3_busy_timeout(db_, kCloseBusyMilliseconds);
            rc = WritePending();
        }
        if (rc != SQLITE_OK) {
            Report("the last " + std::to_string(pending_.size()) + " changes are lost, the final commit failed: " +
                   (db_ != nullptr ? DescribeSqliteError(db_, rc) : std::string("no file to write to")));
        }
    }
    Detach();
}

// Can be called again on a store without a connection: finalizing a null statement and closing a
// null database do nothing. The cache and the pending list are left alone, so the store goes on in
// memory.
void SqliteSettings::Detach() {
    if (checkpointer_ != nullptr) checkpointer_->Stop();
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(statement);
    begin_ = upsert_ = commit_ = rollback_ = nullptr;
    checkpointer_.reset();  // not before the final commit: its WAL hook calls the checkpointer
    sqlite3_close_v2(db_);  // the last connection checkpoints and removes the WAL
    db_ = nullptr;
}

// On failure the statements prepared so far stay in their members, and Detach finalizes them.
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
            *error = std::string("cannot prepare \"") + sql + "\": " + DescribeSqliteError(db_, rc);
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
        // Read before any text conversion of this column, since the reported type is undefined
        // after one.
        const int type = sqlite3_column_type(select, 2);
        Value value;
        if (kind == kIntKind && type == SQLITE_INTEGER) {
            const int64_t number = sqlite3_column_int64(select, 2);
            // A break leaves rc at SQLITE_ROW, which becomes SQLITE_MISMATCH after the loop. For
            // example, 2147483648 is one above the int32 maximum and stops the load.
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                break;
            }
            value = static_cast<int32_t>(number);
        } else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double real = sqlite3_column_double(select, 2);
            // 1e39 is finite but beyond the float maximum of about 3.4e38, so it is refused; an
            // infinity passes and stays an infinity.
            if (std::isfinite(real) && std::fabs(real) > std::numeric_limits<float>::max()) break;
            value = static_cast<float>(real);
        } else if (kind == kFloatKind && type == SQLITE_NULL) {
            value = std::numeric_limits<float>::quiet_NaN();  // SQLite stores NaN as NULL
        } else if (kind == kStringKind && type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            // The byte count is given explicitly, so a string with embedded zero bytes loads
            // whole.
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

// No conversion between types: a key that is missing or holds another type gives 0, 0.0f or an
// empty string, so GetInt on a key holding 1.5f returns 0. HasKey tells a missing key from a
// stored zero.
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

// A sorted copy of the memory state, including changes not yet committed.
std::map<std::string, Settings::Stored> SqliteSettings::Contents() const {
    std::map<std::string, Stored> contents;
    for (const auto& [key, entry] : cache_) contents.emplace(key, entry.value);
    return contents;
}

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
    // An entry is queued at most once, and WritePending reads its value at commit time: SetInt to
    // 1 and then to 2 before a commit writes one row holding 2.
    if (it->second.pending) return;
    it->second.pending = true;
    // The pointer stays valid because rehashing an unordered_map does not move its elements.
    // Erasing an entry from cache_ while it is queued would leave it dangling.
    pending_.push_back(&*it);
}

void SqliteSettings::SetInt(const std::string& key, int32_t value) { Set(key, value); }
void SqliteSettings::SetFloat(const std::string& key, float value) { Set(key, value); }
void SqliteSettings::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void SqliteSettings::Commit() {
    ++commitsSinceTry_;
    // Runs before retryDue is computed: LoseFile sets the counter to the retry limit, so the same
    // call goes on to Reattach and, if that works, writes everything.
    if (db_ != nullptr && (commitsSinceTry_ >= kRetryEveryCommits || !pending_.empty()) && FileMoved()) LoseFile();
    const bool retryDue = commitsSinceTry_ >= kRetryEveryCommits;
    if (db_ == nullptr && retryDue) {
        // Reset before the attempt, so a failed Reattach waits another 60 commits.
        commitsSinceTry_ = 0;
        Reattach();
    }
    if (pending_.empty()) return;
    if (db_ == nullptr || (backingOff_ && !retryDue)) {
        ++deferredCommits_;
        return;
    }
    commitsSinceTry_ = 0;
    const int rc = WritePending();
    if (rc != SQLITE_OK) {
        CommitFailed(rc);
        return;
    }
    // Report sets failureReported_ itself, so the flag must be cleared after this call, or the
    // next failure would go unreported.
    if (failureReported_) Report("saved again, everything the game holds is on disk");
    failing_ = false;
    failureReported_ = false;
    backingOff_ = false;
}

// The changes stay pending and go with a later commit. A lock (the
// checkpoint thread's short write, another process) is reported only when it
// lasts; an error at once.
void SqliteSettings::CommitFailed(int rc) {
    ++deferredCommits_;
    // The low byte is the primary result code: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5,
    // SQLITE_BUSY.
    const bool busy = (rc & 0xff) == SQLITE_BUSY;
    backingOff_ = !busy;
    const auto now = std::chrono::steady_clock::now();
    if (!failing_) {
        failing_ = true;
        failingSince_ = now;
    }
    if (failureReported_) return;
    // failingSince_ keeps the time of the first failure in a row, so a lock met at 0 s stays
    // silent at 1.9 s and is reported by the first commit that fails from 2 s on.
    if (busy && now - failingSince_ < kBusyReportedAfter) return;
    Report("commit failed, " + std::to_string(pending_.size()) + " changes kept for the next commit: " +
           DescribeSqliteError(db_, rc));
}

bool SqliteSettings::Saved() const { return db_ != nullptr && pending_.empty() && !FileMoved(); }

void SqliteSettings::Report(const std::string& problem) { ReportLines("settings store " + path_ + ": " + problem); }

// Lines that name the path already.
void SqliteSettings::ReportLines(const std::string& lines) {
    failureReported_ = true;
    size_t start = 0;
    // Splits at newlines and sends each line separately; a final newline adds no empty line, so
    // "a\nb\n" gives two calls.
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        if (end == std::string::npos) end = lines.size();
        const std::string line = lines.substr(start, end - start);
        start = end + 1;
        if (problemSink_) problemSink_(line);
        else std::cerr << line << '\n';
    }
}

// ---- the connection ----------------------------------------------------------

bool SqliteSettings::FileMoved() const {
    int moved = 0;
    const int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    // Needs an open db_, which callers check first. If SQLite cannot answer, the file counts as
    // not moved.
    return rc == SQLITE_OK && moved != 0;
}

// What was written into the lost file is lost with it: every key is written
// anew.
void SqliteSettings::LoseFile() {
    Detach();
    MarkAllPending();
    failing_ = true;
    if (!failureReported_) {
        Report("the file was moved or deleted while the game ran; the game goes on with what it holds and "
               "writes it all to a new store at this path");
    }
    commitsSinceTry_ = kRetryEveryCommits;  // try at once: the directory may only need making again
}

bool SqliteSettings::Reattach() {
    // The lock may have gone with the folder: the store is written again
    // only under a new one, or two games could write it. The old one is let
    // go first, or it would stand in the way of its own file's new lock.
    lock_.reset();
    auto lock = SqliteSettingsOpener::Claim(path_);
    if (lock->state() != StoreLock::State::Held) {
        if (!lockReported_) ReportLines("settings store " + path_ + ": " + SqliteSettingsOpener::NotSaved(*lock));
        lockReported_ = true;
        failing_ = true;
        return false;
    }
    std::string messages;
    // Only the connection of this second store is used. The values it loaded are dropped with it,
    // and those in memory overwrite the rows of the same keys.
    auto fresh = SqliteSettingsOpener::Reopen(path_, &messages);
    // Silent while an earlier failure is already reported, so repeated attempts do not repeat the
    // lines.
    if (!messages.empty() && !failureReported_) ReportLines(messages);
    if (fresh == nullptr) {
        failing_ = true;
        return false;
    }
    TakeConnection(*fresh);
    lock_ = std::move(lock);
    MarkAllPending();
    backingOff_ = false;
    return true;
}

// Nulls the other store's pointers, so its destructor neither closes the database nor finalizes
// the statements now used here.
void SqliteSettings::TakeConnection(SqliteSettings& other) {
    Detach();
    db_ = std::exchange(other.db_, nullptr);
    begin_ = std::exchange(other.begin_, nullptr);
    upsert_ = std::exchange(other.upsert_, nullptr);
    commit_ = std::exchange(other.commit_, nullptr);
    rollback_ = std::exchange(other.rollback_, nullptr);
    checkpointer_ = std::move(other.checkpointer_);
}

void SqliteSettings::MarkAllPending() {
    for (auto& entry : cache_) {
        // Skips entries already in pending_, which would otherwise be listed twice.
        if (entry.second.pending) continue;
        entry.second.pending = true;
        pending_.push_back(&entry);
    }
}

// Returns SQLITE_OK, or the code of the step that failed with the pending list unchanged.
int SqliteSettings::WritePending() {
    auto failed = [&](int rc) {
        RollBack();
        return rc;
    };

    // BEGIN IMMEDIATE takes the write lock at once, so a lock held by another writer shows up
    // here, before any row is written.
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return failed(rc);
    for (const auto* entry : pending_) {
        const std::string& key = entry->first;
        // SQLITE_STATIC makes SQLite use the cache's own bytes without a copy; they must not
        // change until the step below is done.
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
    // The flags are cleared only after COMMIT, and together with the list: an entry left flagged
    // but unlisted would never be queued again by Set.
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    return SQLITE_OK;
}

void SqliteSettings::RollBack() {
    // Autocommit is on when no transaction is open, either because BEGIN failed or because SQLite
    // already rolled back by itself, as it may on a full disk. ROLLBACK would then be an error.
    if (sqlite3_get_autocommit(db_) != 0) return;
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

}  // namespace brenko
