#include "content/Content.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "content/ContentLimits.h"
#include "content/DuplicateKeys.h"

namespace brenko {

namespace {

// Closes the file it is given when it goes.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() {
        if (fd >= 0) close(fd);
    }
};

// What a file of at most `mostBytes` holds; a directory, a device, a pipe or
// a file that is too large is a content error naming it.
std::string ReadRegularFile(const std::string& path, int64_t mostBytes) {
    FileDescriptor file{open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) throw ContentError(path + ": cannot be read: " + std::strerror(errno));
    struct stat info {};
    if (fstat(file.fd, &info) != 0) throw ContentError(path + ": cannot be read: " + std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw ContentError(path + ": is a directory, not a data file");
    if (!S_ISREG(info.st_mode)) throw ContentError(path + ": is not a regular file (a device or a pipe?)");
    if (info.st_size > mostBytes)
        throw ContentError(path + ": is " + std::to_string(info.st_size) + " bytes; at most " +
                           std::to_string(mostBytes) + " are allowed");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        ssize_t got = read(file.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ContentError(path + ": cannot be read: " + std::strerror(errno));
        if (got == 0) return bytes;
        bytes.append(buffer, size_t(got));
        // The file grew while it was read.
        if (int64_t(bytes.size()) > mostBytes)
            throw ContentError(path + ": is larger than " + std::to_string(mostBytes) + " bytes");
    }
}

// "line 3, column 14" of the byte at `offset` (1-based, as the parser counts).
std::string LineAndColumn(std::string_view bytes, size_t offset) {
    size_t line = 1, column = 0;
    for (size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 0;
        } else {
            ++column;
        }
    }
    // Offset 0, or one that ends on a newline, leaves the column at 0; it is shown as 1.
    return "line " + std::to_string(line) + ", column " + std::to_string(std::max<size_t>(column, 1));
}

// The parser's own words for what is wrong, without its position (given
// separately) and its error number.
std::string Reason(const std::string& what) {
    size_t at = what.find("syntax error");
    if (at != std::string::npos) return what.substr(at);
    at = what.find("] ");
    return at == std::string::npos ? what : what.substr(at + 2);
}

}  // namespace

std::string Content::Directory() {
    const char* dir = std::getenv("BRENKO_CONTENT_DIR");
    // A variable that is set but empty counts as not set.
    return dir && *dir ? dir : BRENKO_CONTENT_DIR;
}

Content Content::Load(const std::string& fileName) {
    std::string path = Directory() + "/" + fileName;
    return Parse(ReadRegularFile(path, ContentLimits::kFileBytes), path);
}

std::string Content::ReadNamedFile(const ContentEntry& entry, const std::string& key, const std::string& directory,
                                   int64_t mostBytes) {
    const std::string name = entry.String(key);
    if (name.empty()) entry.Fail(key + ": names no file");
    try {
        return ReadRegularFile(directory + "/" + name, mostBytes);
    } catch (const ContentError& e) {
        entry.Fail(key + ": " + e.what());
    }
}

Content Content::Parse(std::string_view bytes, std::string file) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(bytes);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file + ": " + LineAndColumn(bytes, e.byte) + ": is not valid JSON: " + Reason(e.what()));
    } catch (const nlohmann::json::out_of_range& e) {
        // A number too large for a double ("1e999"): the parser names it
        // but not where it is.
        std::string what = e.what();
        size_t quote = what.find('\'');
        std::string number = quote == std::string::npos ? "" : what.substr(quote + 1, what.rfind('\'') - quote - 1);
        size_t at = number.empty() ? std::string_view::npos : bytes.find(number);
        std::string where = at == std::string_view::npos ? "" : LineAndColumn(bytes, at + 1) + ": ";
        throw ContentError(file + ": " + where + "is not valid JSON: " + Reason(what));
    }
    if (std::string twice = DuplicateKeys::First(bytes); !twice.empty()) throw ContentError(file + ": " + twice);
    return Content(std::move(json), std::move(file));
}

// The log knows objects by their address, so the check must run on the same Content that was read,
// not moved in between.
void Content::CheckEveryKeyRead() const {
    std::string unknown = log_->FirstUnknownKey(json_);
    if (!unknown.empty()) throw ContentError(file_ + ": " + unknown);
}

}  // namespace brenko
