#include "platform/engine/store/WalCheckpointer.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/engine/store/SqliteConnection.h"

namespace brenko {

namespace {

constexpr int kCheckpointerBusyMilliseconds = 20;
constexpr std::chrono::milliseconds kLockedRetry{50};

}  // namespace

std::unique_ptr<WalCheckpointer> WalCheckpointer::Attach(const std::string& path, sqlite3* writer,
                                                         std::string* error) {
    SqliteConnection checkpoint;
    int rc = sqlite3_open_v2(path.c_str(), &checkpoint.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_db_config(checkpoint.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(checkpoint.db, kCheckpointerBusyMilliseconds);
        // A connection opens the WAL, and so can checkpoint, only once it
        // has read; its own writes (RestartWal) need no sync of their own.
        std::string checkpointMode;
        rc = QuerySqliteText(checkpoint.db, "PRAGMA journal_mode", &checkpointMode);
        if (rc == SQLITE_OK) rc = sqlite3_exec(checkpoint.db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        *error = DescribeSqliteError(checkpoint.db, rc);
        return nullptr;
    }
    sqlite3_wal_autocheckpoint(writer, 0);
    auto checkpointer = std::unique_ptr<WalCheckpointer>(new WalCheckpointer(checkpoint.Release()));
    sqlite3_wal_hook(writer, &WalCheckpointer::OnWalCommit, checkpointer.get());
    return checkpointer;
}

int WalCheckpointer::RestartWal(sqlite3* db) {
    int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_exec(db, "PRAGMA user_version = 1; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

WalCheckpointer::WalCheckpointer(sqlite3* db) : db_(db) {}

WalCheckpointer::~WalCheckpointer() {
    Stop();
    sqlite3_close_v2(db_);
}

void WalCheckpointer::Start() { thread_ = std::thread(&WalCheckpointer::Loop, this); }

void WalCheckpointer::Stop() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    progress_.notify_all();
    thread_.join();
}

void WalCheckpointer::WaitUntilResting() {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [this] { return Rests() || !thread_.joinable(); });
}

void WalCheckpointer::WaitForRounds(uint64_t rounds) {
    std::unique_lock lock(mutex_);
    progress_.wait(lock, [&] { return rounds_ >= rounds || stopping_ || !thread_.joinable(); });
}

int WalCheckpointer::OnWalCommit(void* self, sqlite3*, const char*, int walPages) {
    auto* checkpointer = static_cast<WalCheckpointer*>(self);
    // Counted before any wake-up it raises: the thread's count taken after
    // it woke includes the commit that woke it.
    checkpointer->landedCommits_.fetch_add(1, std::memory_order_relaxed);
    if (walPages < kCheckpointPages) return SQLITE_OK;
    {
        std::lock_guard lock(checkpointer->mutex_);
        if (checkpointer->wanted_) return SQLITE_OK;
        checkpointer->wanted_ = true;
    }
    checkpointer->wake_.notify_one();
    return SQLITE_OK;
}

void WalCheckpointer::Loop() {
    // A first checkpoint warms the thread up before the first frame; it
    // writes nothing that a reader could see.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    std::unique_lock lock(mutex_);
    bool again = false;
    for (;;) {
        resting_ = !again;
        if (Rests()) progress_.notify_all();
        const auto woken = [this] { return stopping_ || wanted_; };
        if (again) wake_.wait_for(lock, kLockedRetry, woken);
        else wake_.wait(lock, woken);
        resting_ = false;
        if (stopping_) return;
        wanted_ = false;
        lock.unlock();
        again = !CheckpointOnce();
        lock.lock();
        ++rounds_;
        progress_.notify_all();
    }
}

// False when the WAL could not start over (a lock, a reader's older
// snapshot, a commit meanwhile): no commit may come to ask again (the game
// may have stopped writing), so the loop tries again a little later.
bool WalCheckpointer::CheckpointOnce() {
    int walPages = 0;
    int copied = 0;
    const uint64_t commitsBefore = landedCommits_.load(std::memory_order_relaxed);
    int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walPages, &copied);
    if ((rc & 0xff) == SQLITE_BUSY) return false;
    if (rc != SQLITE_OK || walPages == 0) return true;
    // The WAL can start over once it is checkpointed to its very end: not if
    // a commit landed meanwhile (no use taking the write lock then; the
    // commit has asked for the next round).
    bool reachedTheEnd = copied == walPages && landedCommits_.load(std::memory_order_relaxed) == commitsBefore;
    if (!reachedTheEnd && walPages >= kCatchUpPages) {
        // Commits follow each other too closely for passive checkpoints to
        // reach the end. A full checkpoint holds writers off while it copies
        // what is left: the commits it meets are deferred, not kept waiting.
        rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &walPages, &copied);
        reachedTheEnd = rc == SQLITE_OK && copied == walPages;
    }
    return reachedTheEnd && StartOver(walPages);
}

// The restart write starts the WAL over only when no connection holds a
// part of it at that moment (a commit just beginning its transaction reads
// first); otherwise it only adds itself to the end, and the WAL is no
// shorter than the `walPages` checkpointed.
bool WalCheckpointer::StartOver(int walPages) {
    int rc = RestartWal(db_);
    if (rc != SQLITE_OK) return (rc & 0xff) != SQLITE_BUSY;
    int walPagesAfter = 0;
    rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &walPagesAfter, nullptr);
    return rc == SQLITE_OK && walPagesAfter < walPages;
}

}  // namespace brenko
