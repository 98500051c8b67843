// THE KILL TEST: a process that writes frames into a store is killed with
// SIGKILL at some moment; the reopened store holds whole frames only. The
// store alone at chosen moments (around the checkpoint thresholds), then the
// whole game at random moments through the kill tool's trials (`make
// killtest` runs 1000 of them).

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "KillTrial.h"
#include "LedgerFlow.h"
#include "SettingsTestSupport.h"
#include "platform/engine/SqliteSettings.h"

namespace brenko::settings_test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kIntKeys = 20;
constexpr int kStoreTrouble = 3;
constexpr int kChildTimedOut = 4;

std::vector<std::string> IntKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kIntKeys; ++i) keys.push_back("Car" + std::to_string(i) + "_Rim");
    return keys;
}

// The child: continues from the last whole frame and writes frames until it
// is killed. Each frame sets every int key, a string and "frame" to the
// frame number, then commits. Never returns.
[[noreturn]] void WriteFramesUntilKilled(const std::string& path) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string messages;
    auto store = SqliteSettings::Open(path, &messages);
    if (!messages.empty() || dynamic_cast<SqliteSettings*>(store.get()) == nullptr) _exit(kStoreTrouble);
    const std::vector<std::string> keys = IntKeys();
    const auto deadline = Clock::now() + 60s;  // the parent is gone or stuck
    for (int32_t frame = store->GetInt("frame") + 1;; ++frame) {
        for (const std::string& key : keys) store->SetInt(key, frame);
        store->SetString("Name", "frame " + std::to_string(frame));
        store->SetInt("frame", frame);
        store->Commit();
        if (Clock::now() > deadline) _exit(kChildTimedOut);
    }
}

// Polls the file, as another process would, until it holds frame `target`
// or later; returns the frame seen (0 when the child died or time ran out).
int32_t WaitForFrame(const std::string& path, int32_t target, pid_t child) {
    const auto deadline = Clock::now() + 20s;
    while (Clock::now() < deadline) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            ADD_FAILURE() << "the writer exited early, status " << status;
            return 0;
        }
        if (fs::exists(path)) {
            RawDb raw(path);
            if (raw.Ok()) {
                const auto frame = raw.Text("frame");
                if (frame && std::stoi(*frame) >= target) return std::stoi(*frame);
            }
        }
        std::this_thread::sleep_for(200us);
    }
    ADD_FAILURE() << "frame " << target << " never reached the file";
    return 0;
}

// A busy wait of a few microseconds, to vary the moment of the kill within
// a frame.
void Spin(std::chrono::microseconds duration) {
    const auto until = Clock::now() + duration;
    while (Clock::now() < until) {
    }
}

TEST(SqliteSettingsKill, AKilledWriterLeavesWholeFramesOnly) {
    TempDir dir;
    const std::string path = dir.File("settings.db");
    const std::vector<std::string> keys = IntKeys();
    // Frames to see on disk beyond the previous round's, before the kill:
    // the first frames of a fresh file, mid-WAL, around and past the
    // checkpoint threshold (background checkpoints and WAL restarts).
    const int32_t framesBeforeKill[] = {1, 3, 40, SqliteSettings::kCheckpointPages - 10,
                                        SqliteSettings::kCheckpointPages * 3, 2000};
    int32_t lastFrame = 0;
    int round = 0;
    for (const int32_t frames : framesBeforeKill) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteFramesUntilKilled(path);

        const int32_t seen = WaitForFrame(path, lastFrame + frames, child);
        Spin(std::chrono::microseconds(round * 97 % 250));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_GT(seen, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        std::string messages;
        auto store = SqliteSettings::Open(path, &messages);
        ASSERT_EQ(messages, "") << "the killed writer's store must reopen as it is";
        ASSERT_NE(dynamic_cast<SqliteSettings*>(store.get()), nullptr);
        const int32_t frame = store->GetInt("frame");
        EXPECT_GE(frame, seen) << "a frame seen committed was lost";
        for (const std::string& key : keys) EXPECT_EQ(store->GetInt(key), frame) << key;
        EXPECT_EQ(store->GetString("Name"), "frame " + std::to_string(frame));
        lastFrame = frame;
        ++round;
    }
}

// A short run of the kill tool: the game on the main menu buying, winning
// and changing settings every frame, killed at random moments, a fresh
// store every fifth trial so that some kills come while it is created.
TEST(SqliteSettingsKill, TheGameKilledAtRandomMomentsKeepsWholePurchasesAndEveryFrameItSaved) {
    TempDir dir;
    const LedgerFlow flow;
    KillTrial trial(flow, dir.File("settings.db"), 120'000);
    KillCounts counts;
    std::mt19937_64 random(::testing::UnitTest::GetInstance()->random_seed());
    for (int i = 0; i < 20; ++i) trial.Run(random, i % 5 == 0, counts);

    EXPECT_EQ(counts.trials, 20);
    EXPECT_EQ(counts.corruptStores, 0);
    EXPECT_EQ(counts.halfAppliedPurchases, 0);
    EXPECT_EQ(counts.tornFrames, 0);
    EXPECT_EQ(counts.lostFrames, 0);
    EXPECT_EQ(counts.childrenDied, 0);
    EXPECT_GT(counts.framesWritten, 0) << "the game never got to write";
}

}  // namespace
}  // namespace brenko::settings_test
