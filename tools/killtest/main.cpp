// The kill test: the game on a real SQLite store, through a flow that buys,
// wins and changes settings every frame, killed with SIGKILL at random
// moments; after each kill the store must be intact, hold whole purchases
// and whole frames, and hold every frame it was reported to have saved.
//
//     brenko_killtest [--flow NAME] [--trials N] [--seed N] [--dir PATH] [--max-kill-ms N] [--fresh-every N]
//
// The flows are in Flows() below; `ledger` (the default) needs only the menu.
//
// Prints the counts; exits 1 when any store was corrupt, a purchase half
// applied, a frame torn or lost, or the game died on its own.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "KillTrial.h"
#include "app/CommandLineNumber.h"
#include "LedgerFlow.h"

namespace {

struct Options {
    std::string flow = "ledger";
    int trials = 1000;
    uint64_t seed = 1;
    std::string dir;
    int maxKillMilliseconds = 150;
    int freshEvery = 50;
};

// Every flow the kill test can run, by name.
const std::vector<std::unique_ptr<brenko::KillFlow>>& Flows() {
    static const auto flows = [] {
        std::vector<std::unique_ptr<brenko::KillFlow>> all;
        all.push_back(std::make_unique<brenko::LedgerFlow>());
        return all;
    }();
    return flows;
}

const brenko::KillFlow* FindFlow(const std::string& name) {
    for (const auto& flow : Flows())
        if (flow->Name() == name) return flow.get();
    return nullptr;
}

// Trials, milliseconds and the fresh-store period all fit an int.
constexpr uint64_t kMostCount = 1'000'000;

int Usage(const std::string& problem) {
    std::cerr << "brenko_killtest: " << problem
              << "\nusage: brenko_killtest [--flow NAME] [--trials N] [--seed N] [--dir PATH] [--max-kill-ms N]"
                 " [--fresh-every N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage(arg + " needs a value");
        const char* value = argv[++i];
        if (arg == "--dir" || arg == "--flow") {
            (arg == "--dir" ? options.dir : options.flow) = value;
            continue;
        }
        const uint64_t most = arg == "--seed" ? UINT64_MAX : kMostCount;
        const auto number = brenko::CommandLineNumber::Read(value, 0, most);
        if (!number) return Usage(arg + " takes " + brenko::CommandLineNumber::Range(0, most) + ", got \"" + value + "\"");
        if (arg == "--trials") options.trials = static_cast<int>(*number);
        else if (arg == "--seed") options.seed = *number;
        else if (arg == "--max-kill-ms") options.maxKillMilliseconds = static_cast<int>(*number);
        else if (arg == "--fresh-every") options.freshEvery = static_cast<int>(std::max<uint64_t>(1, *number));
        else return Usage("unknown option " + arg);
    }
    const brenko::KillFlow* flow = FindFlow(options.flow);
    if (flow == nullptr) return Usage("no flow named \"" + options.flow + "\"");
    namespace fs = std::filesystem;
    if (options.dir.empty()) {
        options.dir = (fs::temp_directory_path() / ("brenko-killtest-" + std::to_string(getpid()))).string();
    }
    fs::create_directories(options.dir);

    brenko::KillTrial trial(*flow, (fs::path(options.dir) / "settings.db").string(),
                            options.maxKillMilliseconds * 1000);
    brenko::KillCounts counts;
    std::mt19937_64 random(options.seed);
    for (int i = 0; i < options.trials; ++i) trial.Run(random, i % options.freshEvery == 0, counts);

    std::cout << "kill test (" << flow->Name() << " flow, seed " << options.seed << ", kills within "
              << trial.KillWindowMicroseconds() / 1000 << " ms)\n"
              << "  trials:                    " << counts.trials << "\n"
              << "  corrupt stores:            " << counts.corruptStores << "\n"
              << "  half-applied purchases:    " << counts.halfAppliedPurchases << "\n"
              << "  torn frames:               " << counts.tornFrames << "\n"
              << "  frames lost after saving:  " << counts.lostFrames << "\n"
              << "  games that died by themselves: " << counts.childrenDied << "\n"
              << "  kills before a first frame: " << counts.killedBeforeAFrame << "\n"
              << "  whole frames written:      " << counts.framesWritten << "\n";
    fs::remove_all(options.dir);
    return counts.Clean() ? 0 : 1;
}
