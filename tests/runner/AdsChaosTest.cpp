#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <thread>

#include "runner/RunnerFixture.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

RunnerOptions Chaos(uint64_t seed) {
    RunnerOptions options;
    options.adsChaos = seed;
    return options;
}

constexpr const char* kWatchdogFailure = "no frozen frames (time scale 0 for at most 2 s while no ad is on screen)";

// The manager's freeze with no interstitial to show, or with one that fails
// to show once the freeze is over, at several frame rates: 2 s of standing
// still, then the game runs again.
struct FreezeCase {
    const char* name;
    const char* network;  // the ads line before boot
    int fps;
};
void PrintTo(const FreezeCase& c, std::ostream* out) { *out << c.name; }


// RunnerTest is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second ::testing::Test base.
class AdsChaosFreeze : public RunnerTest, public ::testing::WithParamInterface<FreezeCase> {};

// The script looks 1 s into the freeze, when the scale must be 0, and again 4 s later, when it
// must be back at 1. Low frame rates matter because time advances in whole frames: one frame too
// many costs about 143 ms at 7 fps but 17 ms at 60 fps.
TEST_P(AdsChaosFreeze, TheLoadingFreezeAloneNeverTripsTheWatchdog) {
    std::string s = Script("freeze.scn", std::string(GetParam().network) + "\n" +
                                             "fps " + std::to_string(GetParam().fps) + "\n"
                                             "boot\n"
                                             "run 12\n"
                                             "call AdmobAdManager.ShowAdmobInterstitialAd\n"
                                             "run 1\n"
                                             "expect engine.timeScale == 0\n"
                                             "run 4\n"
                                             "expect engine.timeScale == 1\n");
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        EXPECT_EQ(Run({s}, Chaos(seed)), Runner::kPassed) << "seed " << seed << "\n" << out.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdsChaosFreeze,
                         ::testing::Values(FreezeCase{"NoFill60", "ads interstitial fill off", 60},
                                           FreezeCase{"NoFill7", "ads interstitial fill off", 7},
                                           FreezeCase{"FailedShow60", "ads failshow interstitial on", 60},
                                           FreezeCase{"FailedShow10", "ads failshow interstitial on", 10},
                                           FreezeCase{"FailedShow7", "ads failshow interstitial on", 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// A freeze that outlasts the 2 s with no ad on screen: the restore puts
// back a 0 that the script slipped in as the saved scale.
constexpr const char* kStuckScript =
    "ads interstitial fill off\n"
    "boot\n"
    "frames 2\n"
    "call AdmobAdManager.ShowAdmobInterstitialAd\n"
    "set AdmobAdManager.currentTimeScale 0\n"
    "run 6\n";

TEST_F(RunnerTest, UnderChaosAGameLeftFrozenWithNoAdOnScreenFailsTheScriptOnce) {
    std::string s = Script("stuck.scn", kStuckScript);
    EXPECT_EQ(Run({s}, Chaos(1)), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":6: " + kWatchdogFailure + " got time scale 0 with no ad"));
    // First and last occurrence coincide, so the failure is reported once. The check above is
    // needed as well: with no occurrence at all, both searches would return npos and compare
    // equal.
    EXPECT_EQ(out.str().find(kWatchdogFailure), out.str().rfind(kWatchdogFailure)) << out.str();
}

TEST_F(RunnerTest, AStrictScriptRunsOnTheWellBehavedNetworkWithoutTheWatchdog) {
    std::string strict = Script("strict.scn", std::string("# ads: strict\n") + kStuckScript);
    auto run = [&](RunnerOptions options) {
        options.log = true;
        EXPECT_EQ(Run({strict}, options), Runner::kPassed) << out.str();
        return out.str();
    };
    // The strict marker cancels the chaos seed: both logs must be identical, and the script passes
    // although its game is left frozen.
    EXPECT_EQ(run(Chaos(1)), run({}));
    std::string plain = Script("plain.scn", kStuckScript);
    EXPECT_EQ(Run({plain}), Runner::kPassed) << "the watchdog runs only under chaos\n" << out.str();
}

// The same seed gives the same run; another seed another one.
TEST_F(RunnerTest, AChaosSeedRepeatsItsRun) {
    std::string s = Script("repeat.scn", "boot\nrun 30\ndump AdmobAdManager\n");
    auto run = [&](uint64_t seed) {
        RunnerOptions options = Chaos(seed);
        options.log = true;
        EXPECT_EQ(Run({s}, options), Runner::kPassed) << out.str();
        return out.str();
    };
    const std::string first = run(4);
    EXPECT_EQ(run(4), first);
    EXPECT_NE(run(5), first);
    RunnerOptions calm;
    calm.log = true;
    // The exit code is left unchecked; this run is here for its log without chaos.
    Run({s}, calm);
    EXPECT_NE(out.str(), first) << "chaos changes what the ad network answers";
}

// A script that comes as a stream is read once, so that the chaos flag and
// the lines both come from what it holds: a pipe runs its lines (it passed
// with none of them), a FIFO does not wait for a second writer.
struct StreamCase {
    const char* name;
    bool fifo;
};
void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class AdsChaosStream : public RunnerTest, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(AdsChaosStream, AStreamedScriptIsReadOnceAndRunsItsLines) {
    const std::string text = "boot\nexpect engine.timeScale == 5\n";
    std::string path;
    std::thread writer;
    int ends[2] = {-1, -1};
    if (GetParam().fifo) {
        path = (dir / "script.fifo").string();
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        writer = std::thread([&] { std::ofstream(path) << text; });
    } else {
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], text.data(), text.size()), ssize_t(text.size()));
        close(ends[1]);
        path = "/proc/self/fd/" + std::to_string(ends[0]);
    }
    EXPECT_EQ(Run({path}, Chaos(1)), Runner::kFailed) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("engine.timeScale == 5"));
    if (writer.joinable()) writer.join();
    if (ends[0] >= 0) close(ends[0]);
}

INSTANTIATE_TEST_SUITE_P(Streams, AdsChaosStream,
                         ::testing::Values(StreamCase{"Pipe", false}, StreamCase{"Fifo", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
