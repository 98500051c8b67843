#include "app/runner/ProtectedFiles.h"

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "content/Content.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko {

namespace fs = std::filesystem;

namespace {

// The same file: one inode (a hard link, a symlink to it), or one place
// once `..` and symlinks are resolved (a file not made yet).
bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    if (stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    std::error_code error;
    fs::path ca = fs::weakly_canonical(a, error), cb = fs::weakly_canonical(b, error);
    return !ca.empty() && ca == cb;
}

// The store's file and the files SQLite and the lock keep beside it.
std::vector<std::string> StoreFiles(const std::string& store) {
    std::vector<std::string> files;
    std::error_code error;
    const std::string real = fs::weakly_canonical(store, error).string();
    for (const std::string& base : {store, real})
        for (const char* side : {"", "-wal", "-shm", "-journal", ".lock"}) files.push_back(base + side);
    return files;
}

}  // namespace

std::string ProtectedFiles::Refusal(const std::string& path, const std::optional<std::string>& storePath) {
    std::vector<std::string> stores = {DefaultSettingsPath()};
    if (storePath && !storePath->empty()) stores.push_back(*storePath);
    for (const std::string& store : stores)
        for (const std::string& file : StoreFiles(store))
            if (SameFile(path, file)) return "it is " + file + ", the settings store's; the game's progress is kept there";
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(Content::Directory(), error); !error && it != fs::end(it);
         it.increment(error))
        if (it->is_regular_file(error) && SameFile(path, it->path().string()))
            return "it is " + it->path().string() + ", a file of the game's content";
    return "";
}

}  // namespace brenko
