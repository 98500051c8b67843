// The designer data files as the app reads them: the first byte picks the
// file ('0' startup.json, '1' menu.json, '2' gameplay.json, '3' ads.json;
// any byte by its value mod 4), the rest are its bytes. The app is made
// on a content folder holding that file and the other shipped ones; data
// that the loaders accept must start the app on the scene it builds and
// keep it running for some frames.
#include <stdlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Game.h"
#include "platform/engine/MemorySettings.h"
#include "content/Content.h"

namespace {

namespace fs = std::filesystem;
using namespace brenko;

struct ContentFile {
    const char* name;
    const char* scene;  // the scene the app starts on, or null for the phone's boot
    std::string shipped;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const char* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(data, std::streamsize(size));
}

// A copy of the shipped content folder that the loaders read instead.
struct ContentFolder {
    std::array<ContentFile, 4> files{{{"startup.json", nullptr, {}},
                                      {"menu.json", "MainMenu", {}},
                                      {"gameplay.json", "GamePlay", {}},
                                      {"ads.json", nullptr, {}}}};
    fs::path dir;

    ContentFolder() {
        std::string pattern = (fs::temp_directory_path() / "brenko-fuzz-content-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        for (ContentFile& file : files) {
            file.shipped = ReadFile(fs::path(Content::Directory()) / file.name);
            WriteFile(dir / file.name, file.shipped.data(), file.shipped.size());
        }
        setenv("BRENKO_CONTENT_DIR", dir.c_str(), 1);
    }
    ~ContentFolder() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
};

void StartAndRun(const ContentFile& file) {
    Game game(std::make_unique<MemorySettings>(), 1);
    if (file.scene) game.StartOn(file.scene);
    else game.Boot();
    for (int i = 0; i < 10; ++i) game.engine().Frame(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentFolder folder;
    if (size == 0) return 0;
    const ContentFile& file = folder.files[data[0] % folder.files.size()];
    WriteFile(folder.dir / file.name, reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        StartAndRun(file);
    } catch (const ContentError&) {
    }
    WriteFile(folder.dir / file.name, file.shipped.data(), file.shipped.size());
    return 0;
}
