// The settings store's opener on a database file holding any bytes: it
// must give a usable store (a fresh one or the file's), never crash, and
// keep what the game writes to it.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/store/SqliteSettingsOpener.h"
#include "progress/Coins.h"
#include "progress/Keys.h"

namespace {

namespace fs = std::filesystem;
using namespace brenko;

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

// The game's own use of a store: read the balance and the name, write both.
int32_t UseStore(Settings& store) {
    int32_t cash = coins::Add(store.GetInt(keys::TotalCash), 1);
    store.SetInt(keys::TotalCash, cash);
    store.SetString(keys::Name, store.GetString(keys::Name) + "!");
    store.Commit();
    return cash;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path path = Directory() / "settings.db";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::string messages;
    int32_t written = UseStore(*SqliteSettingsOpener::Open(path.string(), &messages));
    // What the game wrote to the store it was given is there the next time,
    // unless the store was one in memory (the opener said so).
    int32_t read = SqliteSettingsOpener::Open(path.string(), &messages)->GetInt(keys::TotalCash);
    if (read != written && messages.find("memory store") == std::string::npos) abort();
    for (const auto& entry : fs::directory_iterator(Directory())) fs::remove_all(entry.path());
    return 0;
}
