// The whole game's costs: a frame of the play scene with the city running,
// building the scenes, and whole missions replayed from their scenarios.
//
//     BM_PlayFrameMission/N     one frame of mission N after its opening, full city
//     BM_LoadGamePlay           starting the app on the play scene (content to woken objects)
//     BM_MissionPlaythrough/N   tests/scenarios/missionN_victory.scn from `load GamePlay`
//                               to the victory panel
//
// (The menu scene's load is menu_bench.cpp's.)
//
// Targets: a play frame at most 3 us (5,000x real time at 60 fps:
// "x_realtime"); a playthrough at least 5,000 game seconds per second
// ("game_s_per_s"); the play scene built in at most 2 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/Game.h"
#include "app/runner/CompiledScript.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "menu/LevelSelection.h"
#include "platform/engine/MemorySettings.h"
#include "scenes/Scenes.h"
#include "startup/Splash.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Every opening cut-scene is over by then (they last at most 30 s).
constexpr double kAfterOpeningSeconds = 31;
constexpr int kMissions = 5;
// A device class other than 0: the city with its pedestrians.
constexpr int kFullCityDevice = 1;

std::unique_ptr<Game> NewGame() { return std::make_unique<Game>(std::make_unique<MemorySettings>(), 1); }

void BM_PlayFrameMission(benchmark::State& state) {
    auto game = NewGame();
    Splash::Device = kFullCityDevice;
    LevelSelection::LevelNo = int(state.range(0));
    game->StartOn("GamePlay");
    Engine& engine = game->engine();
    while (engine.time.time < kAfterOpeningSeconds) engine.Frame(kFrameSeconds);

    for (auto _ : state) engine.Frame(kFrameSeconds);

    state.counters["x_realtime"] = benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlayFrameMission)->DenseRange(0, kMissions - 1);

// The app started on the play scene: the scene built from its content and woken.
void BM_LoadGamePlay(benchmark::State& state) {
    Splash::Device = kFullCityDevice;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = NewGame();
        state.ResumeTiming();
        if (!game->StartOn("GamePlay")) state.SkipWithError("no such scene");
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMicrosecond);

struct NullBuffer : std::streambuf {
    int overflow(int c) override { return c; }
};

void BM_MissionPlaythrough(benchmark::State& state) {
    std::string path = std::string(BRENKO_SCENARIO_DIR) + "/mission" + std::to_string(state.range(0)) + "_victory.scn";
    if (!std::filesystem::exists(path)) {
        state.SkipWithError((path + " is missing: the mission scenarios are not on this branch").c_str());
        return;
    }
    RegisterTypes();
    CompiledScript script;
    try {
        script = CompiledScript::Read(path);
    } catch (const ScriptError& e) {
        state.SkipWithError(e.what());
        return;
    }
    NullBuffer nothing;
    std::ostream out(&nothing);
    RunnerOptions options;
    double gameSeconds = 0;
    for (auto _ : state) {
        Game game(std::make_unique<MemorySettings>(), options.seed);
        ScriptContext ctx(game, options, out);
        script.Play(ctx);
        if (!ctx.failures().empty()) {
            state.SkipWithError(("the scenario fails: " + ctx.failures().front()).c_str());
            return;
        }
        gameSeconds += game.engine().time.time;
    }
    state.counters["game_s_per_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MissionPlaythrough)->DenseRange(0, kMissions - 1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brenko
