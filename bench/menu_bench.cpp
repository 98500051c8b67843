// Opening the menu scene, garage included: what the player waits for when
// the menu loads.
//
//     BM_LoadMenu        a fresh app started on "MainMenu": the scene built
//                        and its first frame run
//     BM_LoadMenuGarage  the same with the garage opening at once ("pp" 2,
//                        "First" 2), its controller and orbit camera started
//
// Target: well under one 60 Hz frame (16.7 ms) for either.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game/Game.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/store/MemorySettings.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;

void LoadMenu(benchmark::State& state, bool garageFirst) {
    for (auto _ : state) {
        state.PauseTiming();
        auto settings = std::make_unique<MemorySettings>();
        if (garageFirst) {
            settings->SetInt(keys::PrivacyStep, 2);
            settings->SetInt(keys::First, 2);
        }
        auto game = std::make_unique<Game>(std::move(settings), 1);
        state.ResumeTiming();
        if (!game->StartOn("MainMenu")) state.SkipWithError("no MainMenu scene");
        game->engine().Frame(kFrameSeconds);
        game->engine().Frame(kFrameSeconds);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
}

void BM_LoadMenu(benchmark::State& state) { LoadMenu(state, false); }
void BM_LoadMenuGarage(benchmark::State& state) { LoadMenu(state, true); }

BENCHMARK(BM_LoadMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMenuGarage)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brenko
