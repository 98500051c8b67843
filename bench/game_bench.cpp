// The whole game's costs: a frame of the play scene with the city running,
// building the scenes, and whole missions replayed from their scenarios.
//
//     BM_PlayFrameMission/N     one frame of mission N after its opening, full city; in
//                               missions 3 and 4 with every enemy of the mission on its
//                               feet and after Brenko, who keeps running round them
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

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>

#include "app/game/Game.h"
#include "app/runner/CompiledScript.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/engine/store/MemorySettings.h"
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

// The missions whose frames are measured with a fight on.
constexpr int kFirstFightMission = 3;
// Brenko's lap round the enemies: faster than they walk, near enough for
// them to see him and beyond their aim, so that they chase him frame after
// frame.
constexpr float kLapRadius = 14;
constexpr float kLapMetresPerSecond = 8;

// Every enemy of the mission shown and brought together, three to a row
// 3 m apart, from where the first one stands; the middle of the rows.
Vec3 GatherEveryEnemy(Engine& engine) {
    const std::string prefix = "Enemy" + std::to_string(LevelSelection::LevelNo) + "_";
    std::optional<Vec3> first;
    int count = 0;
    for (EnemyAI* enemy : engine.ComponentsOf<EnemyAI>()) {
        GameObject* o = enemy->gameObject();
        if (o->name.rfind(prefix, 0) != 0) continue;
        for (GameObject* up = o; up; up = up->parent()) up->SetActive(true);
        if (!first) first = o->transform.position();
        o->transform.SetPosition(*first + Vec3{3.0f * float(count % 3), 0, 3.0f * float(count / 3)});
        ++count;
    }
    int rows = (count + 2) / 3;
    return first.value_or(Vec3{}) + Vec3{3, 0, 1.5f * float(rows - 1)};
}

class FightLap {
public:
    FightLap(Engine& engine, Vec3 centre)
        : brenko_(*GameManager::Instance->Brenko), health_(*brenko_.GetComponent<Health>()), centre_(centre),
          engine_(engine) {}

    // Brenko a step further round, as good as new.
    void Step() {
        angle_ += kLapMetresPerSecond / kLapRadius * float(kFrameSeconds);
        brenko_.transform.SetPosition(centre_ + Vec3{std::cos(angle_), 0, std::sin(angle_)} * kLapRadius);
        health_.value = health_.maxValue;
    }

    double ChasingShare() const {
        int chasing = 0, all = 0;
        for (EnemyAI* enemy : engine_.ComponentsOf<EnemyAI>()) {
            if (!enemy->gameObject()->activeInHierarchy()) continue;
            ++all;
            chasing += enemy->state() == EnemyAI::State::Chase;
        }
        return all ? double(chasing) / all : 0;
    }

private:
    GameObject& brenko_;
    Health& health_;
    Vec3 centre_;
    Engine& engine_;
    float angle_ = 0;
};

void BM_PlayFrameMission(benchmark::State& state) {
    auto game = NewGame();
    Splash::Device = kFullCityDevice;
    LevelSelection::LevelNo = int(state.range(0));
    game->StartOn("GamePlay");
    Engine& engine = game->engine();
    while (engine.time.time < kAfterOpeningSeconds) engine.Frame(kFrameSeconds);
    if (state.range(0) < kFirstFightMission) {
        for (auto _ : state) engine.Frame(kFrameSeconds);
    } else {
        FightLap lap(engine, GatherEveryEnemy(engine));
        for (int i = 0; i < 120; ++i) lap.Step(), engine.Frame(kFrameSeconds);
        for (auto _ : state) {
            lap.Step();
            engine.Frame(kFrameSeconds);
        }
        state.counters["chasing"] = lap.ChasingShare();
    }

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
