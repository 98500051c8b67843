#pragma once

#include <string>

namespace brenko {

// The claim of one running game on a store: an exclusive advisory lock
// (flock) on `path.lock` beside the store, held while the object lives and
// released by the system when the process ends, however it ends. A second
// game on the same store finds it taken and must not write, or the two
// would overwrite each other's progress.
class StoreLock {
public:
    enum class State {
        Held,       // this game holds the store
        Taken,      // another running game holds it
        Unlockable  // no lock file can be made (a read-only directory): nobody can write there either
    };

    explicit StoreLock(const std::string& storePath);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be made, for State::Unlockable.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    State state_ = State::Unlockable;
    std::string problem_;
};

}  // namespace brenko
