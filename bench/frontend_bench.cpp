// One full play-scene frame drawn off-screen at 1280x720 with the software
// renderer: mission 0 while driving, the city from above, all 6 player
// vehicles shown around the driven one, the traffic, the pedestrians and the
// whole driving HUD with its banners.
//
//     BM_DrawPlayFrame   ms per frame ("real_time")
//
// Target: at most 4 ms per frame, so that a phone's 16.7 ms frame holds
// with room for the game.
//
// The same street in 3D through the chase camera (OpenGL through EGL, off
// screen; on Mesa's llvmpipe here), the world alone, at 1280x720 and
// 640x360; run with LP_NUM_THREADS=1 for one rasterizer thread:
//
//     BM_Draw3DFrame/1280/720   target at most 10 ms
//     BM_Draw3DFrame/640/360    target at most 4 ms
//
// And `shot`'s whole picture (3D view, overlay, PNG written) after the first:
//
//     BM_ShotPicture            target at most 50 ms

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game/Game.h"
#include "frontend/frame/DrawingKit.h"
#include "frontend/SdlVideo.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/frame/Photographer.h"
#include "frontend/WorldCamera.h"
#include "support/TempDir.h"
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

// Mission 0 past its opening, the street full, driving.
std::unique_ptr<Game> DrivingGame() {
    auto game = std::make_unique<Game>(std::make_unique<MemorySettings>(), 1);
    Splash::Device = 1;
    game->StartOn("GamePlay");
    Engine& engine = game->engine();
    for (double t = 0; t < kOpeningSeconds; t += kFrameSeconds) engine.Frame(kFrameSeconds);
    FillTheStreet(engine);
    engine.input.SetAxis("Vertical", 1);
    for (int i = 0; i < 30; ++i) engine.Frame(kFrameSeconds);
    return game;
}

void BM_DrawPlayFrame(benchmark::State& state) {
    std::unique_ptr<Game> game = DrivingGame();
    SdlVideo video(SdlVideo::Offscreen);
    DrawingKit kit;
    OffscreenCanvas canvas({1280, 720}, kit.font);
    ViewSettings top;
    top.camera = ViewSettings::Camera::Top;
    for (auto _ : state) {
        auto placed = kit.renderer.Draw(canvas.painter(), game->engine(), &game->ads(), nullptr, top);
        benchmark::DoNotOptimize(placed.data());
    }
}
BENCHMARK(BM_DrawPlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Draw3DFrame(benchmark::State& state) {
    std::unique_ptr<Game> game = DrivingGame();
    SdlVideo video(SdlVideo::Offscreen);
    DrawingKit kit;
    OffscreenCanvas canvas({int(state.range(0)), int(state.range(1))}, kit.font);
    const Engine& engine = game->engine();
    std::optional<WorldCamera> view = WorldCamera::Of(engine, kit.look, canvas.size());
    for (auto _ : state) kit.world3d.Draw(canvas.painter(), engine, *view, std::nullopt, {}, {}, ViewSettings{});
}
BENCHMARK(BM_Draw3DFrame)
    ->Args({1280, 720})
    ->Args({640, 360})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_ShotPicture(benchmark::State& state) {
    std::unique_ptr<Game> game = DrivingGame();
    Photographer camera;
    TempDir temp{"brenko-bench-shot"};
    std::string path = (temp.Path() / "shot.png").string();
    camera.Shoot(game->engine(), &game->ads(), path);
    for (auto _ : state) camera.Shoot(game->engine(), &game->ads(), path);
}
BENCHMARK(BM_ShotPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brenko
