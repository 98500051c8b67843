#pragma once

#include <memory>
#include <string>

#include "platform/engine/Settings.h"

namespace brenko {

class SqliteSettings;

// Opens the SqliteSettings at a path, or a MemorySettings when no store can
// be used there; it never fails, and the game starts on what it returns.
// - Parent directories are created.
// - A file that cannot be opened or read, is not a database, fails
//   PRAGMA quick_check, or has another schema is kept exactly as it was:
//   it is renamed (with its -wal, -shm and -journal files) to
//   `path.corrupt-YYYYmmdd-HHMMSS` (local time; `-2`, `-3`, ... is appended
//   when that name is taken; no file is ever overwritten), and a fresh
//   store is created at `path`. Side files whose database is missing are
//   moved aside the same way before the store is created.
// - A file that is locked by another process is left alone.
// - A sound file that is read-only opens as a SqliteSettings holding its
//   values, with no connection: it writes once the file can be written
//   (SqliteSettings retries through Reopen).
// - When no store can be used at `path` (unwritable directory, the file
//   cannot be moved aside, ...), the result is a MemorySettings: the game
//   runs, and nothing it writes is kept.
// - A store that opens without its WalCheckpointer (no second connection)
//   lets its commits checkpoint now and then.
// Each problem is one line of text that names `path`. The lines are
// appended to *messages when it is given (the caller reports them),
// otherwise they are written to stderr. Called on the main thread, which
// the store it returns belongs to.
class SqliteSettingsOpener {
public:
    static std::unique_ptr<Settings> Open(const std::string& path, std::string* messages);
    // A writable store at `path` for a store whose file was lost or could not
    // be written, as Open makes one (directories, stray side files, a file
    // to move aside), or nullptr. A read-only file is refused. The problems
    // are lines appended to *messages.
    static std::unique_ptr<SqliteSettings> Reopen(const std::string& path, std::string* messages);

private:
    struct OpenFailure;
    enum class ReadOnly { Allowed, Refused };

    static std::string StoreName(const std::string& path);
    static std::unique_ptr<SqliteSettings> OpenOnDisk(const std::string& path, ReadOnly readOnly,
                                                      std::string* messages, std::string* reason);
    static std::unique_ptr<SqliteSettings> TryOpen(const std::string& path, ReadOnly readOnly,
                                                   OpenFailure* failure);
};

}  // namespace brenko
