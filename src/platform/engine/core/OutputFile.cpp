/*
 * Opens output files without waiting for a FIFO's reader, and completes positioned writes that the
 * system splits.
 */
#include "platform/engine/core/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brenko {

int OutputFile::Open(const std::string& path, std::string& why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        // A non-blocking, write-only open of a FIFO without a reader fails with ENXIO.
        why = errno == ENXIO ? "no reader on this FIFO" : std::strerror(errno);
        return -1;
    }
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // Read before close, which may change errno.
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool OutputFile::WriteAt(int fd, const char* bytes, size_t size, long long offset, std::string& why) {
    size_t done = 0;
    while (done < size) {
        // A write may be short: if 4 of 10 bytes go out, the next pass writes 6 at offset + 4.
        ssize_t n = ::pwrite(fd, bytes + done, size - done, off_t(offset + (long long)done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing could be written";
            return false;
        }
        done += size_t(n);
    }
    return true;
}

}  // namespace brenko
