// The designer data files as the app reads them: the first byte picks the
// file ('0' startup.json, '1' menu.json, '2' gameplay.json, '3' ads.json,
// '4' sounds.json; any byte by its distance from '0', mod 5), the rest are
// its bytes. The app is made on a content folder holding that file and the
// other shipped ones; data that the loaders accept must start the app on
// the scene it builds and keep it running for some frames, and sounds that
// they accept must be mixed as a listener would hear them.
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
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/MemorySettings.h"
#include "scenes/Content.h"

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
    std::array<ContentFile, 5> files{{{"startup.json", nullptr, {}},
                                      {"menu.json", "MainMenu", {}},
                                      {"gameplay.json", "GamePlay", {}},
                                      {"ads.json", nullptr, {}},
                                      {"sounds.json", "MainMenu", {}}}};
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

// Hears the mix and drops it.
struct Deaf : AudioOutput {
    void Write(std::span<const int16_t>) override {}
};

void StartAndRun(const ContentFile& file, bool listen) {
    Game game(std::make_unique<MemorySettings>(), 1);
    Deaf ears;
    if (listen) game.engine().audio.AddOutput(ears);
    if (file.scene) game.StartOn(file.scene);
    else game.Boot();
    for (int i = 0; i < 10; ++i) game.engine().Frame(1.0 / 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentFolder folder;
    if (size == 0) return 0;
    size_t pick = uint8_t(data[0] - '0') % folder.files.size();
    const ContentFile& file = folder.files[pick];
    WriteFile(folder.dir / file.name, reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        StartAndRun(file, file.name == std::string("sounds.json"));
    } catch (const ContentError&) {
    }
    WriteFile(folder.dir / file.name, file.shipped.data(), file.shipped.size());
    return 0;
}
