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

private:
    struct OpenFailure;

    static std::unique_ptr<SqliteSettings> TryOpen(const std::string& path, OpenFailure* failure);
};

}  // namespace brenko
