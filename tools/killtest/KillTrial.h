#pragma once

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
class KillTrial {
public:
    KillTrial(const KillFlow& flow, std::string path, int maxKillMicroseconds);
    ~KillTrial();
    KillTrial(const KillTrial&) = delete;
    KillTrial& operator=(const KillTrial&) = delete;

    // `fresh`: the store's files are removed first, so that the kill may
    // come while the game creates the store.
    void Run(std::mt19937_64& random, bool fresh, KillCounts& counts);

private:
    [[noreturn]] void RunChild();
    void Check(int32_t savedFrame, KillCounts& counts);
    void Note(const std::string& problem);

    const KillFlow& flow_;
    std::string path_;
    std::string copy_;
    int maxKillMicroseconds_;
    int32_t* saved_;  // shared with the child
    int32_t storedFrame_ = 0;  // what the store held before this trial
    int notes_ = 0;
};

}  // namespace brenko
