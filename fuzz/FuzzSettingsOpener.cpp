// The settings store's opener on a database file holding any bytes: it
// must give a usable store (a fresh one or the file's) and never crash.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/SqliteSettingsOpener.h"

namespace {

namespace fs = std::filesystem;

// One directory per fuzzing process, emptied after each input.
struct StoreFolder {
    fs::path dir;
    StoreFolder() {
        std::string pattern = (fs::temp_directory_path() / "brenko-fuzz-settings-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~StoreFolder() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

const fs::path& Directory() {
    static const StoreFolder folder;
    return folder.dir;
}

void UseStore(brenko::Settings& store) {
    store.GetInt("TotalCash");
    store.GetString("PlayerName");
    store.SetInt("TotalCash", store.GetInt("TotalCash") + 1);
    store.SetString("PlayerName", "fuzz");
    store.Commit();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path path = Directory() / "settings.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        std::string messages;
        auto store = brenko::SqliteSettingsOpener::Open(path.string(), &messages);
        if (!store) abort();
        UseStore(*store);
    }
    for (const auto& entry : fs::directory_iterator(Directory())) fs::remove_all(entry.path());
    return 0;
}
