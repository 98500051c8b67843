// The settings store's hot paths: a write of an unchanged value (every
// frame, for keys the game rewrites) and the commit of one changed int (the
// common frame that changed something), on a store in a temporary directory
// on disk ($BRENKO_BENCH_DIR, else the system's temporary directory).

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/engine/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        const char* base = std::getenv("BRENKO_BENCH_DIR");
        std::string pattern =
            ((base != nullptr && *base != '\0') ? fs::path(base) : fs::temp_directory_path()) / "brenko-bench-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~BenchDir() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

std::unique_ptr<brenko::Settings> OpenOnDisk(const BenchDir& dir, benchmark::State& state) {
    std::string messages;
    auto store = brenko::SqliteSettings::Open(dir.File("settings.db"), &messages);
    if (!messages.empty() || dynamic_cast<brenko::SqliteSettings*>(store.get()) == nullptr) {
        state.SkipWithError(("no store on disk: " + messages).c_str());
    }
    return store;
}

void BM_SettingsSetSame(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenOnDisk(dir, state);
    const std::string key = "TotalCash";
    store->SetInt(key, 500);
    store->Commit();
    for (auto _ : state) {
        store->SetInt(key, 500);
        benchmark::ClobberMemory();
    }
    store->Commit();
}
BENCHMARK(BM_SettingsSetSame);

void BM_SettingsCommitOne(benchmark::State& state) {
    BenchDir dir;
    auto store = OpenOnDisk(dir, state);
    const auto* sqlite = dynamic_cast<const brenko::SqliteSettings*>(store.get());
    const std::string key = "TotalCash";
    int32_t value = 0;
    const int64_t deferredBefore = sqlite != nullptr ? sqlite->DeferredCommits() : 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        store->SetInt(key, ++value);
        store->Commit();
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - started;
    if (sqlite == nullptr) return;
    // Back-to-back commits keep the WAL growing, so the checkpoint thread
    // now and then holds writers off (a FULL catch-up, the write that starts
    // the WAL over); the commits it meets are deferred, cheap, and flatter
    // the mean. "deferred" is their share; "ns_per_landed" charges the
    // whole loop to the commits that reached the file.
    const auto deferred = static_cast<double>(sqlite->DeferredCommits() - deferredBefore);
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["deferred"] = deferred / iterations;
    state.counters["ns_per_landed"] = elapsed.count() / (iterations - deferred);
}
BENCHMARK(BM_SettingsCommitOne);

}  // namespace
