#include "app/record/RecordingFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

namespace brenko {

namespace {
std::string FramesLine(int64_t frames) { return "frames " + std::to_string(frames) + "\n"; }
}  // namespace

RecordingFile::RecordingFile(const std::string& path) : path_(path) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("--record " + path + ": cannot be written: " + std::strerror(errno));
}

RecordingFile::~RecordingFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordingFile::Append(const std::string& lines) {
    // The counted frames' line stays as it is, and the lines follow it.
    if (frames_ > 0) end_ += int64_t(FramesLine(frames_).size());
    frames_ = 0;
    WriteAt(lines, end_);
    end_ += int64_t(lines.size());
}

void RecordingFile::CountFrame() {
    // The line only grows (99 to 100 frames), so rewriting it in place never
    // leaves a tail of the old one.
    WriteAt(FramesLine(++frames_), end_);
}

void RecordingFile::WriteAt(const std::string& text, int64_t offset) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::pwrite(fd_, text.data() + done, text.size() - done, off_t(offset + int64_t(done)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!failed_) std::cerr << "brenko play: --record " << path_ << ": " << std::strerror(errno)
                                    << "; the recording is incomplete\n";
            failed_ = true;
            return;
        }
        done += size_t(n);
    }
}

}  // namespace brenko
