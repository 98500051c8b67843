#pragma once

#include <optional>
#include <string>

namespace brenko {

// The files that what the game writes on request (`--record`, `listen`,
// `shot`) must never write over: the settings store, its -wal, -shm and
// -journal files and its lock, and the content's own files, whatever path
// names them (a symlink, a hard link, `..`).
class ProtectedFiles {
public:
    // Why `path` must not be written ("it is the settings store ..."), or
    // empty. `storePath` is the store the game runs on, if any; the default
    // store is protected as well.
    static std::string Refusal(const std::string& path, const std::optional<std::string>& storePath);
};

}  // namespace brenko
