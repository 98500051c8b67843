// What recording the player's input costs the window's frame.
//
//     BM_RecordFrame/0     the recorder's work in a frame with no input: the
//                          frame count rewritten in the file
//     BM_RecordFrame/1     in a frame with input: the steering changed and a
//                          button pressed (named by its ref), written out
//     BM_WindowFrame/0..1  a whole window frame of mission 0 while driving
//                          (the engine's frame and the picture drawn at
//                          1280x720), without and with the recorder
//     BM_WindowFrame/2     the same with the window's input read as it reads
//                          it: SDL's events, the keys, a (virtual) gamepad
//                          plugged in and its rumble, fingers and the
//                          on-screen controls
//
// Target: recording costs at most 2 % of the window's frame; reading the
// pad and the fingers nothing measurable (/2 within noise of /0).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/game/Game.h"
#include "app/record/InputRecorder.h"
#include "frontend/frame/DrawingKit.h"
#include "frontend/SdlVideo.h"
#include "frontend/GamepadInput.h"
#include "frontend/KeyControls.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/OnScreenControls.h"
#include "frontend/PointerInput.h"
#include "frontend/TouchInput.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kOpeningSeconds = 12.5;

// Mission 0 past its opening, recorded to a scratch file.
struct Recorded {
    Recorded() {
        game.StartOn("GamePlay");
        for (double t = 0; t < kOpeningSeconds; t += kFrameSeconds) engine.Frame(kFrameSeconds);
    }
    ~Recorded() { std::filesystem::remove(path); }

    std::string path = (std::filesystem::temp_directory_path() / "brenko-record-bench.scn").string();
    Game game{std::make_unique<MemorySettings>(), 1};
    Engine& engine = game.engine();
    InputRecorder recorder{path, 1, engine};
};

const GameObject* Pause(const Engine& engine) {
    for (const GameObject* o : engine.objects())
        if (o->name == "PauseButton") return o;
    return nullptr;
}

void BM_RecordFrame(benchmark::State& state) {
    Recorded recorded;
    const GameObject* pause = Pause(recorded.engine);
    bool busy = state.range(0) == 1;
    float steering = 0;
    for (auto _ : state) {
        if (busy) {
            recorded.engine.input.SetAxis("Horizontal", steering = 1 - steering);
            recorded.recorder.Pressed(*pause);
        }
        recorded.recorder.BeforeFrame(recorded.engine);
        recorded.recorder.AfterFrame(recorded.engine);
    }
}
BENCHMARK(BM_RecordFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The window's input devices, read once a frame as the window reads them.
struct WindowInput {
    explicit WindowInput(const Layout& layout) : keys(layout), pad(keys, layout) {
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    }
    void Read(Engine& engine, SimulatedAdsSdk& ads, const std::vector<PlacedElement>& placed,
              const std::vector<HudView::Control>& drawn) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            keys.Handle(event, engine);
            pad.Handle(event, engine, &ads, placed, kPicture);
            touch.Handle(event, engine, &ads, drawn, placed, kPicture, controls, pointer);
        }
        keys.Apply(engine, false);
        pad.Apply(engine);
        controls.Apply(engine);
        pointer.EndFrame(engine);
    }
    static constexpr SDL_Point kPicture{1280, 720};
    KeyControls keys;
    GamepadInput pad;
    PointerInput pointer;
    OnScreenControls controls;
    TouchInput touch;
};

void BM_WindowFrame(benchmark::State& state) {
    Recorded recorded;
    Engine& engine = recorded.engine;
    bool recording = state.range(0) == 1;
    SdlVideo video(SdlVideo::Offscreen);
    DrawingKit kit;
    OffscreenCanvas canvas({1280, 720}, kit.font);
    std::unique_ptr<WindowInput> input;
    if (state.range(0) == 2) input = std::make_unique<WindowInput>(kit.layout);
    std::vector<PlacedElement> placed;
    engine.input.SetAxis("Vertical", 1);
    for (auto _ : state) {
        if (input) input->Read(engine, recorded.game.ads(), placed, kit.renderer.controls());
        if (recording) recorded.recorder.BeforeFrame(engine);
        engine.Frame(kFrameSeconds);
        if (recording) recorded.recorder.AfterFrame(engine);
        if (input) input->pad.Feel(engine);
        placed = kit.renderer.Draw(canvas.painter(), engine, &recorded.game.ads());
        benchmark::DoNotOptimize(placed.data());
    }
}
BENCHMARK(BM_WindowFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace brenko
