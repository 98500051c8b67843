#include "platform/engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace brenko {

namespace {

// The store's file with every symlink on its way resolved, or the path as
// given when it cannot be resolved.
std::string RealPath(const std::string& storePath) {
    std::error_code error;
    std::filesystem::path real = std::filesystem::weakly_canonical(storePath, error);
    return error || real.empty() ? storePath : real.string();
}

// flock without waiting: 0, or the errno that stopped it.
int TryLock(int fd) {
    int rc;
    while ((rc = flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return rc == 0 ? 0 : errno;
}

}  // namespace

StoreLock::StoreLock(const std::string& storePath) {
    const std::string real = RealPath(storePath);
    LockFile(real + ".lock");
    if (state_ == State::Held) LockStore(real);
}

StoreLock::~StoreLock() {
    if (lockFd_ >= 0) close(lockFd_);
    if (storeFd_ >= 0) close(storeFd_);
}

void StoreLock::Lose(State state, const std::string& problem) {
    state_ = state;
    problem_ = problem;
    if (lockFd_ >= 0) close(lockFd_);
    if (storeFd_ >= 0) close(storeFd_);
    lockFd_ = storeFd_ = -1;
}

// A lock file that is a symlink is never followed (a dangling one would be
// made somewhere else by each game); one the player may only read is locked
// all the same.
void StoreLock::LockFile(const std::string& path) {
    lockFd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (lockFd_ < 0 && (errno == EACCES || errno == EROFS)) lockFd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lockFd_ < 0) return Lose(State::Unlockable, "cannot make " + path + ": " + std::strerror(errno));
    struct stat info {};
    if (fstat(lockFd_, &info) != 0 || !S_ISREG(info.st_mode))
        return Lose(State::Unlockable, "cannot make " + path + ": it is not a plain file");
    if (int error = TryLock(lockFd_); error != 0)
        return Lose(error == EWOULDBLOCK ? State::Taken : State::Unlockable,
                    (error == EWOULDBLOCK ? "another game holds " : "cannot lock ") + path +
                        (error == EWOULDBLOCK ? "" : std::string(": ") + std::strerror(error)));
    state_ = State::Held;
}

// The file itself, when there is one: reached by a hard link, it has another
// lock file beside the other name, but it is the same file.
void StoreLock::LockStore(const std::string& path) {
    storeFd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (storeFd_ < 0) return;  // none yet, or nothing a game could open either
    if (TryLock(storeFd_) == EWOULDBLOCK)
        Lose(State::Taken, "another game holds " + path + " under another name");
}

}  // namespace brenko
