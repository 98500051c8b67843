// The engine's frame: what an idle behaviour costs, and whether waiting work
// costs anything before it is due.
//
//     BM_FrameIdle/N     a frame with N enabled behaviours whose Update is empty
//     BM_FrameWaiting/N  a frame with N sequences in a long game-time wait
//
// Targets: an idle behaviour's update at most 50 ns ("per_behaviour"); a frame
// with 100,000 waiting sequences at most twice one with 100.

#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/core/Described.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
// Far beyond any benchmark run, so that no wait comes due.
constexpr double kLongWaitSeconds = 1e9;

class Idle : public Described<Idle> {
public:
    void Update() override {}

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Idle>("Idle").Build();
        return info;
    }
};

Sequence WaitLong() { co_await Wait(kLongWaitSeconds); }

std::unique_ptr<Engine> NewEngine() { return std::make_unique<Engine>(std::make_unique<MemorySettings>()); }

void BM_FrameIdle(benchmark::State& state) {
    const auto count = state.range(0);
    auto engine = NewEngine();
    for (int64_t i = 0; i < count; ++i) engine->CreateObject("idle")->AddComponent<Idle>();
    engine->Frame(kFrameSeconds);  // every Start is behind us

    for (auto _ : state) engine->Frame(kFrameSeconds);

    state.counters["per_behaviour"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameIdle)->Arg(1000)->Arg(10000);

void BM_FrameWaiting(benchmark::State& state) {
    const auto count = state.range(0);
    auto engine = NewEngine();
    Idle& owner = engine->CreateObject("owner")->AddComponent<Idle>();
    for (int64_t i = 0; i < count; ++i) owner.StartSequence(WaitLong());
    engine->Frame(kFrameSeconds);
    if (engine->scheduler.SequenceCount() != size_t(count)) state.SkipWithError("sequences did not start");

    for (auto _ : state) engine->Frame(kFrameSeconds);

    state.counters["waiting"] = double(engine->scheduler.SequenceCount());
}
BENCHMARK(BM_FrameWaiting)->Arg(100)->Arg(100000);

}  // namespace
}  // namespace brenko
