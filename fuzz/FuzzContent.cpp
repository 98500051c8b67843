// The designer data files as the app reads them: the first byte picks the
// file (by its distance from '0', modulo the number of files: '0'
// startup.json, '1' menu.json, '2' gameplay.json, '3' ads.json, '4'
// garage.json, '5' layout.json, '6' map.json, then any other .json of the
// content folder in name order), the rest are its bytes. The app is made on
// a copy of the whole content folder with that file replaced; data that the
// loaders accept must start the app on the scene that reads it, keep it
// running for some frames and draw a frame of it, and sounds that they
// accept must be mixed as a listener would hear them.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "content/Content.h"
#include "frontend/frame/DrawingKit.h"
#include "frontend/SdlVideo.h"
#include "frontend/OffscreenCanvas.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/store/MemorySettings.h"

namespace {

namespace fs = std::filesystem;
using namespace brenko;

struct ContentFile {
    std::string name;
    std::string shipped;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const char* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(data, std::streamsize(size));
}

// The scene that reads each file; the others are read at the phone's boot.
const std::map<std::string, std::string>& SceneReading() {
    static const std::map<std::string, std::string> scenes = {
        {"menu.json", "MainMenu"}, {"garage.json", "MainMenu"}, {"gameplay.json", "GamePlay"}, {"sounds.json", "MainMenu"}};
    return scenes;
}

// A copy of the shipped content folder that the loaders read instead.
struct ContentFolder {
    std::vector<ContentFile> files;
    fs::path dir;

    ContentFolder() {
        std::string pattern = (fs::temp_directory_path() / "brenko-fuzz-content-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        fs::copy(Content::Directory(), dir, fs::copy_options::recursive);
        std::vector<std::string> names = {"startup.json", "menu.json",   "gameplay.json", "ads.json",
                                          "garage.json",  "layout.json", "map.json"};
        std::vector<std::string> others;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".json" && std::find(names.begin(), names.end(), name) == names.end())
                others.push_back(name);
        }
        std::sort(others.begin(), others.end());
        names.insert(names.end(), others.begin(), others.end());
        for (const std::string& name : names) files.push_back({name, ReadFile(dir / name)});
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

void StartRunAndDraw(const ContentFile& file, bool listen) {
    Game game(std::make_unique<MemorySettings>(), 1);
    Deaf ears;
    if (listen) game.engine().audio.AddOutput(ears);
    auto scene = SceneReading().find(file.name);
    if (scene != SceneReading().end()) game.StartOn(scene->second);
    else game.Boot();
    for (int i = 0; i < 10; ++i) game.engine().Frame(1.0 / 60);
    SdlVideo video(SdlVideo::Offscreen);
    DrawingKit kit;
    OffscreenCanvas canvas({320, 180}, kit.font);
    kit.renderer.Draw(canvas.painter(), game.engine(), &game.ads());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static ContentFolder folder;
    if (size == 0) return 0;
    size_t pick = uint8_t(data[0] - '0') % folder.files.size();
    const ContentFile& file = folder.files[pick];
    WriteFile(folder.dir / file.name, reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        StartRunAndDraw(file, file.name == "sounds.json");
    } catch (const ContentError&) {
    }
    WriteFile(folder.dir / file.name, file.shipped.data(), file.shipped.size());
    return 0;
}
