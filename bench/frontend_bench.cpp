// One full play-scene frame drawn off-screen at 1280x720 with the software
// renderer: mission 0 while driving, the city, all 6 player vehicles shown
// around the driven one, the traffic, the pedestrians and the whole driving
// HUD with its banners.
//
//     BM_DrawPlayFrame   ms per frame ("real_time")
//
// Target: at most 4 ms per frame, so that a phone's 16.7 ms frame holds
// with room for the game.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "frontend/DrawingKit.h"
#include "frontend/OffscreenCanvas.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/kits/CarController.h"
#include "startup/Splash.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Past mission 0's opening: the player drives.
constexpr double kOpeningSeconds = 12.5;

GameObject* Named(Engine& engine, const std::string& name) {
    for (GameObject* o : engine.objects())
        if (o->name == name) return o;
    return nullptr;
}

// Every vehicle and the traffic out in the street, near the driven car.
void FillTheStreet(Engine& engine) {
    CarController* driven = CarController::activePlayerVehicle.get();
    Vec3 at = driven->transform().position();
    float offset = 6;
    for (CarController* car : engine.ComponentsOf<CarController>()) {
        if (car == driven) continue;
        car->gameObject()->SetActive(true);
        car->transform().SetPosition(at + Vec3{offset, 0, offset / 2});
        offset += 6;
    }
    if (GameObject* traffic = Named(engine, "Traffic")) traffic->SetActive(true);
}

void BM_DrawPlayFrame(benchmark::State& state) {
    Game game(std::make_unique<MemorySettings>(), 1);
    Splash::Device = 1;
    game.StartOn("GamePlay");
    Engine& engine = game.engine();
    for (double t = 0; t < kOpeningSeconds; t += kFrameSeconds) engine.Frame(kFrameSeconds);
    FillTheStreet(engine);
    engine.Frame(kFrameSeconds);

    DrawingKit kit(SdlVideo::Offscreen);
    OffscreenCanvas canvas({1280, 720}, kit.font);
    for (auto _ : state) {
        auto placed = kit.renderer.Draw(canvas.painter(), engine, &game.ads());
        benchmark::DoNotOptimize(placed.data());
    }
}
BENCHMARK(BM_DrawPlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brenko
