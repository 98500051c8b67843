#pragma once

#include <string>

namespace brenko {

// The claim of one running game on a store, held while the object lives and
// released by the system when the process ends, however it ends: an
// exclusive advisory lock (flock) on `REAL.lock`, where REAL is the store's
// path with every symlink resolved, and one on the store's file itself when
// it exists, so that a game that reaches the same file by another name (a
// symlink, a hard link) finds it taken too. A second game on the same store
// must not write, or the two would overwrite each other's progress; nor
// may a game that cannot hold the lock (the lock file is a directory, a
// symlink, cannot be made), since it cannot tell whether another writes.
class StoreLock {
public:
    enum class State {
        Held,       // this game holds the store
        Taken,      // another running game holds it
        Unlockable  // the lock cannot be made or held here: another game may be writing
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // What stopped the lock (for Taken and Unlockable), naming its file.
    const std::string& problem() const { return problem_; }

private:
    void LockFile(const std::string& lockPath);
    void LockStore(const std::string& realPath);
    void Lose(State state, const std::string& problem);

    int lockFd_ = -1;
    // Open until the game is done with the store: closing it earlier would
    // drop SQLite's own locks on the file (they belong to the process).
    int storeFd_ = -1;
    State state_ = State::Unlockable;
    std::string problem_;
};

}  // namespace brenko
