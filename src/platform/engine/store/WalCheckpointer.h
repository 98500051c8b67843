#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace brenko {

// Checkpoints the WAL of one database on a thread and a connection of its
// own, so that the writer's commits never do.
//
// - Attach() opens the connection and turns the writer's auto-checkpoint
//   off; from then on each writer commit that leaves kCheckpointPages pages
//   or more in the WAL wakes the thread. Start() starts the thread.
// - Once woken, the thread runs a PASSIVE checkpoint and, when that reached
//   the WAL's end with no commit landed meanwhile, makes the write that
//   starts the WAL over (RestartWal), so that the thread, not a commit, pays
//   the sync of the new WAL header. When commits come so fast that passive
//   checkpoints never reach the end and the WAL passes kCatchUpPages, it
//   runs a FULL checkpoint, which holds writers off: the commits it meets
//   find the file busy, they are not kept waiting. When a lock stops it (a
//   commit holding the file) or it could not reach the WAL's end (a reader
//   holding an older snapshot, a commit landing meanwhile), it tries again
//   shortly after, even if no commit comes to wake it: it rests only once
//   the WAL has started over (the restart write is checked: a commit's
//   transaction beginning at that moment can keep the WAL from it).
// - Every writer commit is counted in the WAL hook that may wake the
//   thread, so a commit that asked for a round is never mistaken for one
//   that landed during it.
// - Stop() (and the destructor) wakes the thread and joins it; the
//   destructor then closes the connection, without a checkpoint.
// - Attach, Start and Stop are for the writer's thread; the wake-up runs
//   there too, inside the writer's commits. The checkpoint thread touches
//   nothing but its own connection and the wake-up state. WaitUntilResting
//   and the counts may be called from any thread.
class WalCheckpointer {
public:
    static constexpr int kCheckpointPages = 256;
    static constexpr int kCatchUpPages = 4096;

    // Opens a connection to the database at `path` that `writer` has open in
    // WAL mode. When it cannot, returns nullptr, leaves `writer` untouched
    // and describes the problem in *error.
    static std::unique_ptr<WalCheckpointer> Attach(const std::string& path, sqlite3* writer, std::string* error);

    // Writes page 1 again, its content unchanged. When the WAL has been
    // checkpointed to its end, this write starts it over from its beginning,
    // which is when SQLite syncs the WAL header; done here, that sync is not
    // paid by a commit. Returns SQLITE_OK or the error.
    static int RestartWal(sqlite3* db);

    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    void Start();
    void Stop();

    // Blocks until the thread rests: no round asked for and none to try
    // again, so the WAL has started over since the last commit that asked
    // (or the thread has stopped). The store's tests wait on this, never on
    // a clock.
    void WaitUntilResting();
    // Blocks until the thread has finished `rounds` rounds since it started.
    void WaitForRounds(uint64_t rounds);

private:
    explicit WalCheckpointer(sqlite3* db);

    static int OnWalCommit(void* self, sqlite3* db, const char* schema, int walPages);

    void Loop();
    bool CheckpointOnce();
    bool StartOver(int walPages);
    bool Rests() const { return stopping_ || (resting_ && !wanted_); }

    sqlite3* db_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable progress_;
    bool wanted_ = false;
    bool resting_ = false;
    bool stopping_ = false;
    uint64_t rounds_ = 0;
    std::atomic<uint64_t> landedCommits_{0};
    std::thread thread_;
};

}  // namespace brenko
