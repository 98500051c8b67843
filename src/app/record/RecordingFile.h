#pragma once

#include <cstdint>
#include <string>

namespace brenko {

// A script file written while it is played: whole lines are appended, and
// the frames that pass with no input since the last lines are counted in a
// last line `frames N` that is rewritten in place as N grows. Each call is
// one write to the file, so a game that is killed leaves a file that reads
// up to its last whole frame.
class RecordingFile {
public:
    // Creates or empties the file; throws std::runtime_error naming the path
    // and why when it cannot be written.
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
    // Writes `text` at the offset; a failing disk is reported once, and play
    // goes on.
    void WriteAt(const std::string& text, int64_t offset);

    std::string path_;
    int fd_ = -1;
    int64_t end_ = 0;     // where the counted frames' line starts
    int64_t frames_ = 0;  // frames on that line
    bool failed_ = false;
};

}  // namespace brenko
