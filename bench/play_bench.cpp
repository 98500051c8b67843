// A frame of the shipped play scene, with and without the city's traffic.
//
//     BM_PlayFrame         mission 0 after its opening, the traffic root hidden
//     BM_PlayFrameTraffic  the same with the shipped traffic driving its paths
//
// Target: a frame with traffic costs at most twice one without.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
#include "platform/kits/TrafficMover.h"
#include "startup/Splash.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Past mission 0's opening, with the traffic spawned.
constexpr int kOpeningFrames = 13 * 60;

void PlayFrames(benchmark::State& state, bool traffic) {
    Game game(std::make_unique<MemorySettings>(), 1);
    LevelSelection::LevelNo = 0;
    VehicleSelectionN::_index = 0;
    Splash::Device = 1;
    if (!game.StartOn("GamePlay")) state.SkipWithError("no play scene");
    Engine& engine = game.engine();
    for (int i = 0; i < kOpeningFrames; ++i) engine.Frame(kFrameSeconds);
    GameManager::Instance->Traffic->SetActive(traffic);
    engine.Frame(kFrameSeconds);

    for (auto _ : state) engine.Frame(kFrameSeconds);

    int moving = 0;
    for (TrafficMover* car : engine.ComponentsOf<TrafficMover>()) moving += car->isActiveAndEnabled();
    state.counters["traffic_cars"] = moving;
}

void BM_PlayFrame(benchmark::State& state) { PlayFrames(state, false); }
BENCHMARK(BM_PlayFrame);

void BM_PlayFrameTraffic(benchmark::State& state) { PlayFrames(state, true); }
BENCHMARK(BM_PlayFrameTraffic);

}  // namespace
}  // namespace brenko
