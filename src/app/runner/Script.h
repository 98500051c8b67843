#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace brenko {

// One word of a script line; quoted words keep their spaces and lose their
// quotes and escapes.
struct Token {
    std::string text;
    bool quoted = false;
};

struct ScriptLine {
    int number = 0;
    std::string verb;
    std::vector<Token> args;
    std::string text;
};

// A recording of play holds this comment line (`brenko play --record`
// writes it under its `seed` line).
inline constexpr const char* kRecordingMark = "# recorded in the window by brenko play --record";

// What a script file holds, read once (a pipe or a FIFO is read only once).
// Throws ScriptError ("FILE: cannot be read") for a missing file.
std::string ReadScriptText(const std::string& path);
// The most frames one `frames` line runs (a recording splits a longer idle
// stretch into several lines).
inline constexpr int64_t kMostFramesALine = 1'000'000;

// The command lines of a scenario script, without comments and blank lines.
// Throws ScriptError ("FILE:LINE: ...") for an unterminated quote, and
// ("FILE: cannot be read") for a missing file. A recording whose last line
// has no end (the game was stopped while it wrote it) is read without that
// line, and its number goes to *cutLine (0 when nothing was cut).
std::vector<ScriptLine> ReadScript(const std::string& path, int* cutLine = nullptr);
// The same from a stream; `path` names the script in errors.
std::vector<ScriptLine> ReadScript(std::istream& in, const std::string& path, int* cutLine = nullptr);
// True when the script's text holds the comment line `# ads: strict`: it
// checks the ad flow itself, so it runs on the well-behaved ad network even
// under `--ads-chaos`.
bool IsAdsStrict(const std::string& text);
std::vector<Token> Tokenize(const std::string& line, const std::string& where);

}  // namespace brenko
