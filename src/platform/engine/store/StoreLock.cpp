#include "platform/engine/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brenko {

StoreLock::StoreLock(const std::string& storePath) {
    const std::string path = storePath + ".lock";
    fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        problem_ = "cannot make " + path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    while ((rc = flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Taken : State::Unlockable;
    if (state_ == State::Unlockable) problem_ = "cannot lock " + path + ": " + std::strerror(errno);
    close(fd_);
    fd_ = -1;
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace brenko
