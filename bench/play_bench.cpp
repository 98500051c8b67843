// A frame of the shipped play scene, with and without the city's traffic,
// and with a city grown around it.
//
//     BM_PlayFrame           mission 0 after its opening, the traffic root hidden
//     BM_PlayFrameTraffic    the same with the shipped traffic driving its paths
//     BM_PlayFrameCity/N     the traffic shown, the city's traffic times N: each
//                            path with the cars it spawned again N - 1 times,
//                            in blocks beyond the shipped city (the vehicles
//                            to take over, bodies the physics step moves, are
//                            not copied)
//
// Targets: a frame with traffic costs at most twice one without; the city
// times 100 at most three times the city as shipped (a frame costs what is
// near the player, not what the city holds).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/game/Game.h"
#include "garage/VehicleSelectionN.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/TrafficMover.h"
#include "startup/Splash.h"
#include "world/Traffic.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Past mission 0's opening, with the traffic spawned.
constexpr int kOpeningFrames = 13 * 60;
// The grown city's blocks: each a shipped city's width apart, ten a row.
constexpr float kBlockMetres = 1000;
constexpr int kBlocksPerRow = 10;

// Each shipped path, with the cars it spawned, copied `times` - 1 times.
void GrowCity(Engine& engine, int times) {
    std::vector<CarPath*> shipped = engine.ComponentsOf<CarPath>();
    for (int copy = 1; copy < times; ++copy) {
        Vec3 offset{kBlockMetres * float(1 + copy % kBlocksPerRow), 0, kBlockMetres * float(copy / kBlocksPerRow)};
        for (CarPath* path : shipped) {
            GameObject* original = path->gameObject();
            GameObject* block = engine.Instantiate(*original, original->parent());
            block->transform.SetPosition(original->transform.position() + offset);
            for (GameObject* car : block->children())
                if (car->GetComponent<Traffic>()) engine.Destroy(car);
        }
    }
}

void PlayFrames(benchmark::State& state, bool traffic, int cityTimes) {
    Game game(std::make_unique<MemorySettings>(), 1);
    LevelSelection::LevelNo = 0;
    VehicleSelectionN::_index = 0;
    Splash::Device = 1;
    if (!game.StartOn("GamePlay")) state.SkipWithError("no play scene");
    Engine& engine = game.engine();
    for (int i = 0; i < kOpeningFrames; ++i) engine.Frame(kFrameSeconds);
    GameManager::Instance->Traffic->SetActive(traffic);
    GrowCity(engine, cityTimes);
    // Every path has looked at where the player is and driven since.
    for (double until = engine.time.time + 2 * CarPath::kFarLookSeconds; engine.time.time < until;)
        engine.Frame(kFrameSeconds);

    for (auto _ : state) engine.Frame(kFrameSeconds);

    int moving = 0;
    for (TrafficMover* car : engine.ComponentsOf<TrafficMover>()) moving += car->isActiveAndEnabled();
    state.counters["traffic_cars"] = moving;
}

void BM_PlayFrame(benchmark::State& state) { PlayFrames(state, false, 1); }
BENCHMARK(BM_PlayFrame);

void BM_PlayFrameTraffic(benchmark::State& state) { PlayFrames(state, true, 1); }
BENCHMARK(BM_PlayFrameTraffic);

void BM_PlayFrameCity(benchmark::State& state) { PlayFrames(state, true, int(state.range(0))); }
BENCHMARK(BM_PlayFrameCity)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
}  // namespace brenko
