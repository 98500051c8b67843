#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/store/Settings.h"
#include "platform/engine/store/StoreLock.h"
#include "platform/engine/store/WalCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brenko {

// Where the game keeps its store: $XDG_DATA_HOME/brenko/settings.db when
// XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/brenko/settings.db, else brenko/settings.db under the
// working directory.
std::string DefaultSettingsPath();

// The default Settings store: one SQLite database file (table `settings`,
// one row per key: key, kind 0/1/2 for int/float/string, value) in WAL mode
// with synchronous=NORMAL.
//
// - Every key is loaded into memory at open; reads and writes touch memory
//   only. A write that changes a key also marks it pending; writing the
//   value a key already holds (same type, same bits) does nothing.
// - Commit() writes the pending keys in one transaction with prepared
//   statements, so the writes of one frame land together or not at all. It
//   never waits: when the transaction cannot be written it is rolled back,
//   the keys stay pending and a later Commit() writes them together with the
//   newer ones. A lock (the checkpoint thread, another process) is tried
//   again at the next commit; an error (a full disk, an I/O error) every
//   kRetryEveryCommits commits, so that a full disk is not written to every
//   frame.
// - The store's file may go away under it (its directory removed, the file
//   moved or deleted): SQLite would go on writing into the lost file. Each
//   commit that writes, and every kRetryEveryCommits commits otherwise, the
//   store checks that its path still names its file; when not, it drops the
//   connection, makes a new store at the path (SqliteSettingsOpener::Reopen)
//   and writes every key it holds there. Until that works it runs on memory
//   and tries again every kRetryEveryCommits commits. A store opened on a
//   read-only file starts out that way.
// - Saved() is true only when nothing is pending and the path still names
//   the file written to. Each problem is one line naming the path, at its
//   first occurrence (a lock only when it lasts), and one more when all is
//   saved again; the lines go to the problem sink (stderr by default).
// - Commit() never checkpoints. The main connection's auto-checkpoint is
//   off; once the WAL has kCheckpointPages pages, the commit wakes the
//   store's WalCheckpointer, whose thread checkpoints on its own connection
//   and starts the WAL over, so that it, not a commit, pays the sync of the
//   new WAL header (a commit pays it only if it slips in first). Past
//   kCatchUpPages its FULL checkpoint holds writers off: the commits it
//   meets are deferred, not blocked.
// - The destructor stops the checkpoint thread, commits what is pending
//   (waiting up to a second for a lock) and closes the database, which
//   checkpoints it and removes the WAL file.
// - The store's methods are for the main thread only; the checkpoint thread
//   touches nothing but its own connection.
class SqliteSettings final : public Settings {
public:
    static constexpr int kCheckpointPages = WalCheckpointer::kCheckpointPages;
    static constexpr int kCatchUpPages = WalCheckpointer::kCatchUpPages;
    // About a second at 60 frames a second.
    static constexpr int kRetryEveryCommits = 60;
    using ProblemSink = std::function<void(const std::string&)>;

    // Opens the store at `path` and never fails: it always returns a usable
    // store, and the game starts on it. An unusable file is moved aside and
    // a fresh store created; when no store can be used at `path`, the result
    // is a MemorySettings (SqliteSettingsOpener tells how). Each problem is
    // one line of text that names `path`. The lines are appended to
    // *messages when it is given (the caller reports them), otherwise they
    // are written to stderr.
    static std::unique_ptr<Settings> Open(const std::string& path, std::string* messages = nullptr);

    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int32_t GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;

    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;

    void Commit() override;
    bool Saved() const override;
    std::map<std::string, Stored> Contents() const override;

    void SetProblemSink(ProblemSink sink) { problemSink_ = std::move(sink); }
    const std::string& Path() const { return path_; }
    // Commits that left their changes pending: rolled back, or not tried
    // while the store waits to try again (diagnostics).
    int64_t DeferredCommits() const { return deferredCommits_; }
    // The checkpoint thread, for the store's tests to wait on its signals.
    WalCheckpointer* Checkpointer() const { return checkpointer_.get(); }

private:
    using Value = Stored;
    struct Entry {
        Value value;
        bool pending = false;
    };
    using Cache = std::unordered_map<std::string, Entry>;

    // The opener builds the store: it loads and prepares it, and gives it
    // its checkpointer.
    friend class SqliteSettingsOpener;

    SqliteSettings(std::string path, sqlite3* db);

    template <typename T>
    T Get(const std::string& key) const;
    template <typename T>
    void Set(const std::string& key, const T& value);

    bool Prepare(std::string* error);
    int LoadAll();
    int WritePending();
    void RollBack();
    void CommitFailed(int rc);
    void Report(const std::string& problem);
    void ReportLines(const std::string& lines);

    // The connection: the database, its statements and its checkpointer.
    bool FileMoved() const;
    void LoseFile();
    bool Reattach();
    void TakeConnection(SqliteSettings& other);
    void Detach();
    void MarkAllPending();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;

    Cache cache_;
    std::vector<Cache::value_type*> pending_;
    int64_t deferredCommits_ = 0;
    bool failing_ = false;
    bool failureReported_ = false;
    bool backingOff_ = false;
    bool lockReported_ = false;  // a new lock could not be held, and the game said so  // an error, not a lock: wait for the next retry
    int commitsSinceTry_ = 0;
    std::chrono::steady_clock::time_point failingSince_;
    ProblemSink problemSink_;

    // Null when the store runs without one (its commits then checkpoint).
    std::unique_ptr<WalCheckpointer> checkpointer_;
    // This game's claim on the file, from open to close.
    std::unique_ptr<StoreLock> lock_;
};

}  // namespace brenko
