#pragma once

#include <cstdint>
#include <string>

namespace brenko {

// A script file written while it is played: whole lines are appended, and
// the frames that pass with no input since the last lines are counted in a
// last line `frames N` that is rewritten in place as N grows, up to the
// most frames a `frames` line may hold (a longer idle stretch goes on in a
// line of its own). Each call is one write to the file, so a game that is
// killed leaves a file that reads up to its last whole frame. A write that
// fails (a full disk) leaves the file at its last whole line; the lines
// wait in memory and follow it once the disk takes them.
class RecordingFile {
public:
    // Creates or empties the file; throws std::runtime_error naming the path
    // and why when it cannot be written (a FIFO without a reader among them).
    explicit RecordingFile(const std::string& path);
    ~RecordingFile();
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Appends whole lines after the counted frames.
    void Append(const std::string& lines);
    // One more frame passed with no input.
    void CountFrame();

    const std::string& path() const { return path_; }

private:
    // Writes the waiting lines and the counted frames' line after the whole
    // lines on file.
    void Flush();

    std::string path_;
    int fd_ = -1;
    int64_t end_ = 0;      // where the whole lines on file end
    std::string waiting_;  // whole lines not yet on file
    int64_t frames_ = 0;   // frames counted after them
    bool failed_ = false;
};

}  // namespace brenko
