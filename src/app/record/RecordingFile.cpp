#include "app/record/RecordingFile.h"

#include <unistd.h>

#include <iostream>
#include <stdexcept>

#include "app/runner/Script.h"
#include "platform/engine/core/OutputFile.h"

namespace brenko {

namespace {
std::string FramesLine(int64_t frames) { return "frames " + std::to_string(frames) + "\n"; }
}  // namespace

RecordingFile::RecordingFile(const std::string& path) : path_(path) {
    std::string why;
    fd_ = OutputFile::Open(path, why);
    if (fd_ < 0) throw std::runtime_error("--record " + path + ": cannot be written: " + why);
}

RecordingFile::~RecordingFile() {
    if (fd_ >= 0) ::close(fd_);
}

void RecordingFile::Append(const std::string& lines) {
    // The counted frames' line stays as it is, and the lines follow it.
    if (frames_ > 0) waiting_ += FramesLine(frames_);
    frames_ = 0;
    waiting_ += lines;
    Flush();
}

void RecordingFile::CountFrame() {
    // The line only grows (99 to 100 frames), so rewriting it in place never
    // leaves a tail of the old one; a full line is closed, and the next
    // frame starts another.
    if (++frames_ == kMostFramesALine) {
        waiting_ += FramesLine(frames_);
        frames_ = 0;
    }
    Flush();
}

void RecordingFile::Flush() {
    const std::string text = waiting_ + (frames_ > 0 ? FramesLine(frames_) : "");
    std::string why;
    if (OutputFile::WriteAt(fd_, text.data(), text.size(), end_, why)) {
        end_ += int64_t(waiting_.size());
        waiting_.clear();
        return;
    }
    // What part of it was written is cut off: the file ends at a whole line.
    if (::ftruncate(fd_, off_t(end_)) != 0) why += " (and the part written cannot be cut off)";
    if (!failed_)
        std::cerr << "brenko play: --record " << path_ << ": " << why
                  << "; the recording's lines wait until they can be written\n";
    failed_ = true;
}

}  // namespace brenko
