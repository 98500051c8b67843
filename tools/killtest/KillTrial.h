#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <string>

namespace brenko {

class KillFlow;

// The counts `make killtest` prints.
struct KillCounts {
    int trials = 0;
    int corruptStores = 0;       // integrity_check not ok, or the game's reopen had to set the file aside
    int halfAppliedPurchases = 0;
    int tornFrames = 0;          // a state no whole number of frames produced
    int64_t lostFrames = 0;      // frames reported saved that the store does not hold
    int childrenDied = 0;        // the game ended before the kill (a crash)
    int64_t framesWritten = 0;   // whole frames the stores gained, over all trials
    int killedBeforeAFrame = 0;  // kills that came while the game started or made its first frame

    bool Clean() const {
        return corruptStores == 0 && halfAppliedPurchases == 0 && tornFrames == 0 && lostFrames == 0 &&
               childrenDied == 0;
    }
};

// One kill: a child process runs the game on the SQLite store at `path`
// through `flow`, telling the parent after each frame the last frame that
// Saved() vouched for; the parent sends SIGKILL after a random wait, then
// checks a copy of what the kill left (the store and its WAL), so that the
// next trial's game opens the store exactly as the kill left it.
//
// The wait is drawn from a window of at least `maxKillMicroseconds`, and at
// least twice the longest start-up a child has shown (fork to its first
// saved frame), so that a slow build or a loaded machine still sees kills
// both while the game starts and while it plays. Until a child has shown
// one, each trial with no frame written doubles the window.
class KillTrial {
public:
    KillTrial(const KillFlow& flow, std::string path, int maxKillMicroseconds);
    ~KillTrial();
    KillTrial(const KillTrial&) = delete;
    KillTrial& operator=(const KillTrial&) = delete;

    // `fresh`: the store's files are removed first, so that the kill may
    // come while the game creates the store.
    void Run(std::mt19937_64& random, bool fresh, KillCounts& counts);

    // The window the next kill is drawn from, as the trials so far widened it.
    int KillWindowMicroseconds() const { return windowMicroseconds_; }

private:
    [[noreturn]] void RunChild();
    void Check(int32_t savedFrame, KillCounts& counts);
    void Widen(bool frameWritten);
    int32_t SinceFork() const;
    void Note(const std::string& problem);

    const KillFlow& flow_;
    std::string path_;
    std::string copy_;
    int windowMicroseconds_;
    struct Shared {
        int32_t savedFrame;
        int32_t startupMicroseconds;  // 0 until the child's first saved frame
    };
    Shared* shared_;  // with the child
    std::chrono::steady_clock::time_point forked_;
    int longestStartupMicroseconds_ = 0;
    int32_t storedFrame_ = 0;  // what the store held before this trial
    int notes_ = 0;
};

}  // namespace brenko
