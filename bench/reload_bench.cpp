// What repeated play-scene loads keep: a player who restarts a mission fifty
// times must not carry every earlier copy of the city.
//
//     BM_ReloadPlayScene  one load of the play scene and its first frame;
//                         counters: resident memory after 20 and after 200
//                         loads, and their ratio (target: at most 1.25)

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "app/game/Game.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

// Resident set size now, in KiB.
double ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / 1024;
}

void Reload(Game& game, int times) {
    for (int i = 0; i < times; ++i) {
        game.engine().scenes.LoadScene("GamePlay");
        game.engine().Frame(kFrameSeconds);
    }
}

void BM_ReloadPlayScene(benchmark::State& state) {
    Game game{std::make_unique<MemorySettings>(), 1};
    if (!game.StartOn("GamePlay")) state.SkipWithError("no play scene");
    Reload(game, 19);
    double after20 = ResidentKiB();
    Reload(game, 180);
    double after200 = ResidentKiB();

    for (auto _ : state) Reload(game, 1);

    state.counters["rss_20_KiB"] = after20;
    state.counters["rss_200_KiB"] = after200;
    state.counters["ratio"] = after200 / after20;
}
BENCHMARK(BM_ReloadPlayScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brenko
