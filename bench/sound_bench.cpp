// The sound's cost:
//
//     BM_MixHeard      one frame's mix of the play scene (its music and the
//                      idling engine) while something hears it, as in the
//                      window: at 60 frames a second, 1 us of it is 0.006 %
//                      of a core (target at most 5 %, 833 us)
//     BM_MixUnheard    the same frame's sound while nothing hears it, as
//                      headless runs without `listen` (target at most 1 us)
//     BM_RenderSounds  making every shipped clip from its tune, once per
//                      app, at the first frame that is heard

#include <benchmark/benchmark.h>

#include <memory>

#include "app/game/Game.h"
#include "mission/GameManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/audio/AudioOutput.h"
#include "progress/Keys.h"
#include "content/ContentLimits.h"
#include "platform/engine/audio/Synthesizer.h"
#include "platform/engine/audio/Mixer.h"
#include "scenes/SoundBank.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr double kAfterOpeningSeconds = 31;

struct Deaf : AudioOutput {
    void Write(std::span<const int16_t> stereoFrames) override { benchmark::DoNotOptimize(stereoFrames.data()); }
};

// Mission 0 after its opening: the music plays and the car idles.
std::unique_ptr<Game> PlaySceneWithMusic() {
    auto game = std::make_unique<Game>(std::make_unique<MemorySettings>(), 1);
    game->engine().settings().SetFloat(keys::Music, 1);
    game->StartOn("GamePlay");
    Engine& engine = game->engine();
    while (engine.time.time < kAfterOpeningSeconds) engine.Frame(kFrameSeconds);
    return game;
}

void Mix(benchmark::State& state, bool heard) {
    auto game = PlaySceneWithMusic();
    Engine& engine = game->engine();
    if (!GameManager::Instance->bgmusic->isPlaying()) state.SkipWithError("the music is not playing");
    Deaf ears;
    if (heard) engine.audio.AddOutput(ears);
    engine.audio.Mix(engine, engine.masterVolume, kFrameSeconds);  // the clips are made at the first heard frame
    for (auto _ : state) engine.audio.Mix(engine, engine.masterVolume, kFrameSeconds);
    engine.audio.RemoveOutput(ears);
}

void BM_MixHeard(benchmark::State& state) { Mix(state, true); }
BENCHMARK(BM_MixHeard);

void BM_MixUnheard(benchmark::State& state) { Mix(state, false); }
BENCHMARK(BM_MixUnheard);

void BM_RenderSounds(benchmark::State& state) {
    auto content = std::make_shared<const SoundsContent>(SoundsContent::Load());
    for (auto _ : state) {
        SoundBank bank(content);
        for (const auto& [name, use] : content->uses) benchmark::DoNotOptimize(bank.Find(name));
    }
}
BENCHMARK(BM_RenderSounds)->Unit(benchmark::kMillisecond);

// The dearest tune the content limits let through: 300 s of notes whose
// releases ring for ContentLimits::kRenderedSeconds in all, which its first
// use renders.
void BM_RenderLargestTune(benchmark::State& state) {
    Tune tune;
    tune.tempo = 60;
    Tune::Voice voice;
    voice.wave = Tune::Wave::Sine;
    voice.envelope.releaseSeconds = ContentLimits::kReleaseSeconds;
    const double noteSeconds = ContentLimits::kRenderedSeconds / 60 - ContentLimits::kReleaseSeconds;
    voice.notes.assign(60, Tune::Note{440, 440, noteSeconds});
    tune.voices.push_back(voice);
    for (auto _ : state) benchmark::DoNotOptimize(Synthesizer::Render(tune, Mixer::kSampleRate));
}
BENCHMARK(BM_RenderLargestTune)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brenko
