#pragma once

#include <memory>
#include <string>

#include "platform/engine/store/Settings.h"

namespace brenko {

class SqliteSettings;
class StoreLock;

// Opens the SqliteSettings at a path, or a MemorySettings when no store can
// be used there; it never fails, and the game starts on what it returns.
// - Parent directories are created.
// - One game at a time writes a store: the first holds its StoreLock for as
//   long as it runs. A second game on the same store (by any path), or one
//   that cannot hold the lock, gets a MemorySettings holding what the store
//   held when it started, which never writes, and says kNotSaved once.
// - A file whose content is unusable (not a database, fails PRAGMA
//   integrity_check, another schema, a value of no known kind) is kept exactly
//   as it was: it is renamed (with its -wal, -shm and -journal files) to
//   `path.corrupt-YYYYmmdd-HHMMSS` (local time; `-2`, `-3`, ... is appended
//   when that name is taken; no file is ever overwritten), and a fresh
//   store is created at `path`. Side files whose database is missing are
//   moved aside the same way before the store is created.
// - A file that is only not writable or not openable here and now (a full
//   disk, a read-only file or file system, permissions) is never moved: it
//   opens as a SqliteSettings holding its values (read without writing a
//   byte when its side files cannot be made), with no connection, and
//   writes once it can (SqliteSettings retries through Reopen). When it
//   cannot even be read so, it is left as it is.
// - A file that is locked by another process is left alone.
// - When no store can be used at `path` (unwritable directory, the file
//   cannot be moved aside, ...), the result is a MemorySettings: the game
//   runs, and nothing it writes is kept.
// - A store that opens without its WalCheckpointer (no second connection)
//   lets its commits checkpoint now and then.
// Each outcome is one line of text that names `path` and says what happened
// and what the game does now. The lines are appended to *messages when it is
// given (the caller reports them), otherwise they are written to stderr.
// Called on the main thread, which the store it returns belongs to.
class SqliteSettingsOpener {
public:
    static std::unique_ptr<Settings> Open(const std::string& path, std::string* messages);
    // A writable store at `path` for a store whose file was lost or could not
    // be written, as Open makes one (directories, stray side files, a file
    // to move aside), or nullptr. A read-only file is refused. The problems
    // are lines appended to *messages.
    static std::unique_ptr<SqliteSettings> Reopen(const std::string& path, std::string* messages);
    // This game's claim on the store at `path` (its directories made first).
    static std::unique_ptr<StoreLock> Claim(const std::string& path);
    // What the game says, once, when a store's lock cannot be held.
    static constexpr const char* kNotSaved = "Progress not saved: another Brenko may be using it";
    // kNotSaved with the lock's problem.
    static std::string NotSaved(const StoreLock& lock);

private:
    struct OpenFailure;
    enum class Mode {
        WriteOrRead,   // a store to write, else one that runs on what the file holds
        Write,         // a store to write, or none
        Read,          // read only; the file and its side files as they are
        ReadUnchanged  // read only, without even making side files (immutable)
    };

    static std::string StoreName(const std::string& path);
    static std::unique_ptr<Settings> OpenBesideAnother(const std::string& path, const StoreLock& lock,
                                                       std::string* messages);
    static std::unique_ptr<SqliteSettings> OpenOnDisk(const std::string& path, Mode mode,
                                                      std::string* messages, std::string* reason);
    static std::unique_ptr<SqliteSettings> TryOpen(const std::string& path, Mode mode,
                                                   OpenFailure* failure);
};

}  // namespace brenko
