/*
 * Keeps typed settings in memory and saves them to an SQLite table. LoadAll fills cache_ from the
 * table, and the getters answer from cache_ alone. Set changes cache_ and queues the entry in
 * pending_; WritePending, called by Commit and by the destructor, stores the whole queue in one
 * transaction on the statements that Prepare made. A failed transaction leaves the queue as it
 * was, so a later commit tries it again.
 */
#include "platform/engine/SqliteSettings.h"

#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>
#include <utility>

#include "platform/engine/SqliteConnection.h"
#include "platform/engine/SqliteSettingsOpener.h"

namespace brenko {

namespace fs = std::filesystem;

namespace {

// How long the final commit may wait for a lock, as no later commit can pick up its changes.
constexpr int kCloseBusyMilliseconds = 1000;
// A lock that defers commits for this long is reported.
constexpr std::chrono::seconds kBusyReportedAfter{2};

// These numbers are stored in the kind column, so changing one would misread rows already saved.
enum Kind : int { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Replaces kind together with value, so a key that changes type never keeps the old kind beside
// the new value.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// With == a NaN would differ from itself and count as a change at each Set, while -0.0 would equal
// 0.0 and the change of sign would be lost.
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
    // The XDG base directory specification has relative paths ignored, so those fall through to
    // HOME.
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
    return SqliteSettingsOpener::Open(path, messages);
}

SqliteSettings::SqliteSettings(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteSettings::~SqliteSettings() {
    if (checkpointer_ != nullptr) checkpointer_->Stop();
    if (upsert_ != nullptr && !pending_.empty()) {
        sqlite3_busy_timeout(db_, kCloseBusyMilliseconds);
        const int rc = WritePending();
        if (rc != SQLITE_OK) {
            std::cerr << "settings store " << path_ << ": the last " << pending_.size()
                      << " changes are lost, the final commit failed: " << DescribeSqliteError(db_, rc)
                      << '\n';
        }
    }
    // Finalizing comes before closing, because sqlite3_close_v2 puts off the close while a
    // statement is alive. sqlite3_finalize ignores null, so a Prepare that stopped halfway needs
    // no special case.
    for (sqlite3_stmt* statement : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(statement);
    checkpointer_.reset();  // not before the final commit: its WAL hook calls the checkpointer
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
    // Each break below leaves rc at SQLITE_ROW, which a finished scan never does; that tells a bad
    // row apart after the loop.
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText != nullptr ? keyText : "", sqlite3_column_bytes(select, 0));
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        Value value;
        if (kind == kIntKind && type == SQLITE_INTEGER) {
            const int64_t number = sqlite3_column_int64(select, 2);
            // SQLite integers have up to 64 bits: 2147483648 is one past the int32 maximum and
            // stops the load instead of wrapping to a negative number.
            if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
                break;
            }
            value = static_cast<int32_t>(number);
        } else if (kind == kFloatKind && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            const double real = sqlite3_column_double(select, 2);
            // Infinities pass, but a finite number such as 1e39 is beyond the float maximum of
            // about 3.4e38, and converting it would be undefined.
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

// A missing key and a value of another type both give T{}, with no conversion: GetInt on a stored
// float 2.5 returns 0.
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
    // An entry is queued once and its value is read at commit time: setting 1, 2 and 3 between two
    // commits writes one row, holding 3.
    if (it->second.pending) return;
    it->second.pending = true;
    // The queue points into cache_, so an entry must not be erased or moved while it is pending.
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
    // The start time is taken at the first failure and kept until a commit succeeds, so the time
    // locked out adds up over several commits.
    if (!failing_) {
        failing_ = true;
        failingSince_ = now;
    }
    if (failureReported_) return;
    // The mask drops the extended part of the code, so SQLITE_BUSY_SNAPSHOT (517) counts as
    // SQLITE_BUSY (5). A lock first met at 0 s is passed over at 1.9 s and reported by the first
    // failed commit from 2 s on.
    if ((rc & 0xff) == SQLITE_BUSY && now - failingSince_ < kBusyReportedAfter) return;
    failureReported_ = true;
    std::cerr << "settings store " << path_ << ": commit failed, " << pending_.size()
              << " changes kept for the next commit: " << DescribeSqliteError(db_, rc) << '\n';
}

int SqliteSettings::WritePending() {
    auto failed = [&](int rc) {
        RollBack();
        return rc;
    };

    // BEGIN IMMEDIATE takes the write lock at once, so another writer is met here, before any row
    // is written.
    int rc = sqlite3_step(begin_);
    sqlite3_reset(begin_);
    if (rc != SQLITE_DONE) return failed(rc);
    for (const auto* entry : pending_) {
        const std::string& key = entry->first;
        // SQLITE_STATIC makes SQLite use the text in place; it stays valid because the cache entry
        // is not touched before the step is done.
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
    // Only now is the batch in the database; clearing the queue earlier would lose the changes if
    // COMMIT failed.
    for (auto* entry : pending_) entry->second.pending = false;
    pending_.clear();
    if (checkpointer_ != nullptr) checkpointer_->CommitLanded();
    return SQLITE_OK;
}

void SqliteSettings::RollBack() {
    // Autocommit is on when BEGIN failed, or when SQLite has already rolled back by itself, as it
    // may on a full disk; ROLLBACK would then be an error.
    if (sqlite3_get_autocommit(db_) != 0) return;
    sqlite3_step(rollback_);
    sqlite3_reset(rollback_);
}

}  // namespace brenko
