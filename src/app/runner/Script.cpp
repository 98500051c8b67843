/*
 * Turns script text into numbered command lines, each a verb with its arguments. Both forms of
 * ReadScript end in the stream one, which takes in the whole text first, because whether the last
 * line counts depends on how the text ends and on a mark that may stand on any line. Blank and
 * comment lines are dropped but still counted, so errors and ScriptLine carry the file's own line
 * numbers.
 */
#include "app/runner/Script.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "app/runner/ScriptError.h"

namespace brenko {

namespace {
constexpr const char* kAdsStrictLine = "# ads: strict";

// The cast is needed because isspace is undefined for negative values, which non-ASCII bytes have
// where char is signed.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Blanks around the line and a trailing carriage return are ignored; the rest must match exactly.
// The npos test comes first because compare would throw on it.
bool IsLine(const std::string& text, const char* wanted) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t\r");
    return first != std::string::npos && text.compare(first, last - first + 1, wanted) == 0;
}

// The number of a recording's last line when it has no end, else 0.
int CutLine(const std::string& all) {
    if (all.empty() || all.back() == '\n') return 0;
    std::istringstream in(all);
    std::string text;
    bool recording = false;
    int number = 0;
    while (std::getline(in, text)) ++number, recording = recording || IsLine(text, kRecordingMark);
    // Three lines without a final newline give 3 if one of them is the mark. Without the mark they
    // give 0, and an ordinary script keeps its last line.
    return recording ? number : 0;
}

// On entry `i` is at the opening quote, on return just past the closing one.
Token ReadQuoted(const std::string& line, size_t& i, const std::string& where) {
    Token token{"", true};
    for (++i; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            ++i;
            return token;
        }
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) c = line[++i];
        token.text += c;
    }
    throw ScriptError(where + ": unterminated string");
}
}  // namespace

std::vector<Token> Tokenize(const std::string& line, const std::string& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (IsSpace(line[i])) {
            ++i;
        } else if (line[i] == '"') {
            tokens.push_back(ReadQuoted(line, i, where));
        } else {
            size_t start = i;
            while (i < line.size() && !IsSpace(line[i])) ++i;
            // A quote inside a word is an ordinary character: ab"c d" gives the two words ab"c and
            // d".
            tokens.push_back({line.substr(start, i - start), false});
        }
    }
    return tokens;
}

namespace {

// A directory opens as a file that reads as empty: it would pass as a
// script with nothing in it.
std::ifstream OpenScript(const std::string& path) {
    // With an error_code a missing path does not throw here; it falls through to "cannot be read"
    // below.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) throw ScriptError(path + ": is a directory, not a script");
    std::ifstream in(path);
    if (!in) throw ScriptError(path + ": cannot be read");
    return in;
}

}  // namespace

std::string ReadScriptText(const std::string& path) {
    std::ifstream in = OpenScript(path);
    std::string all(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) throw ScriptError(path + ": cannot be read");
    return all;
}

std::vector<ScriptLine> ReadScript(const std::string& path, int* cutLine) {
    std::istringstream in(ReadScriptText(path));
    return ReadScript(in, path, cutLine);
}

std::vector<ScriptLine> ReadScript(std::istream& stream, const std::string& path, int* cutLine) {
    std::string all(std::istreambuf_iterator<char>(stream), {});
    int cut = CutLine(all);
    if (cutLine) *cutLine = cut;
    std::istringstream in(all);
    std::vector<ScriptLine> lines;
    std::string text;
    // Numbers start at 1, so a `cut` of 0 never ends the loop early.
    for (int number = 1; std::getline(in, text) && number != cut; ++number) {
        std::string where = path + ":" + std::to_string(number);
        // An error message that quoted the line would end at the NUL.
        if (size_t nul = text.find('\0'); nul != std::string::npos)
            throw ScriptError(where + ": holds a NUL byte at column " + std::to_string(nul + 1));
        size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        if (text.back() == '\r') text.pop_back();
        ScriptLine line{number, "", {}, text.substr(first)};
        size_t verbEnd = line.text.find_first_of(" \t");
        line.verb = line.text.substr(0, verbEnd);
        std::string rest = verbEnd == std::string::npos ? "" : line.text.substr(verbEnd + 1);
        // `say` takes the rest of its line as it stands, quotes included. Only one blank after the
        // verb is dropped, so further ones stay in the text.
        if (line.verb == "say") line.args = {{rest, true}};
        else line.args = Tokenize(rest, where);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsAdsStrict(const std::string& text) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (IsLine(line, kAdsStrictLine)) return true;
    return false;
}

}  // namespace brenko
