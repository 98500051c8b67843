/*
 * Kills a running game at a random moment and counts what its store lost or broke. Run forks a
 * child that plays frames and posts the last saved one in shared memory; after the kill Check
 * opens a copy of the store and compares it with that number and with the flow's verdict, and
 * Widen sets the window for the next wait. The order matters: the child is reaped before its files
 * are copied, and storedFrame_ carries what the store held into the next trial.
 */
#include "KillTrial.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <thread>

#include "KillFlow.h"
#include "app/game/Game.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko {

namespace fs = std::filesystem;

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};
constexpr int kNotesShown = 10;
constexpr int kWidestWindowMicroseconds = 10'000'000;

// Both processes touch these integers at the same time; the atomic view keeps each load and store
// whole.
std::atomic_ref<int32_t> Atomic(int32_t& value) { return std::atomic_ref<int32_t>(value); }

void Remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    for (const char* side : kSideFiles) fs::remove(path + side, error);
}

// PRAGMA integrity_check on the file, as another program would run it.
std::string IntegrityCheck(const std::string& path) {
    sqlite3* db = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing file is an error rather than a new, empty database that
    // would pass the check.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        result = "cannot run";
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK) {
            result.clear();
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
                result += (result.empty() ? "" : "; ") + std::string(text != nullptr ? text : "");
            }
            sqlite3_finalize(statement);
        }
    }
    sqlite3_close_v2(db);
    return result;
}

}  // namespace

// copy_ is built from path_, since the argument has been moved from by then; this needs path_
// declared before copy_.
KillTrial::KillTrial(const KillFlow& flow, std::string path, int maxKillMicroseconds)
    : flow_(flow), path_(std::move(path)), copy_(path_ + ".check"), windowMicroseconds_(maxKillMicroseconds) {
    void* shared = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) throw std::runtime_error("cannot map the shared frame counter");
    shared_ = static_cast<Shared*>(shared);
}

KillTrial::~KillTrial() { munmap(shared_, sizeof(Shared)); }

void KillTrial::Run(std::mt19937_64& random, bool fresh, KillCounts& counts) {
    if (fresh) {
        Remove(path_);
        storedFrame_ = 0;
    }
    // Cleared before the fork, or a child killed before its first save would be judged by the last
    // trial's frame.
    Atomic(shared_->savedFrame).store(0);
    Atomic(shared_->startupMicroseconds).store(0);
    const auto wait = std::chrono::microseconds(random() % (windowMicroseconds_ + 1));
    // Text still buffered would be copied into the child by fork and could be printed twice.
    std::cout.flush();
    // Set before the fork so that the child inherits it and SinceFork measures from here.
    forked_ = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) RunChild();

    std::this_thread::sleep_for(wait);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ++counts.trials;
    if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) {
        ++counts.childrenDied;
        Note("the game ended before the kill, status " + std::to_string(status));
    }
    const int64_t written = counts.framesWritten;
    Check(Atomic(shared_->savedFrame).load(), counts);
    Widen(counts.framesWritten > written);
}

int32_t KillTrial::SinceFork() const {
    const auto since = std::chrono::steady_clock::now() - forked_;
    // At least 1, as 0 in the shared field means no frame has been saved yet.
    return std::max<int32_t>(1, int32_t(std::chrono::duration_cast<std::chrono::microseconds>(since).count()));
}

void KillTrial::Widen(bool frameWritten) {
    const int startup = Atomic(shared_->startupMicroseconds).load();
    longestStartupMicroseconds_ = std::max(longestStartupMicroseconds_, startup);
    if (longestStartupMicroseconds_ > 0) {
        // A start-up of 3 s gives a window of 6 s, and one of 6 s is cut from 12 to 10. The max
        // below keeps a wider window already reached.
        const int twiceTheStartup = std::min(2 * longestStartupMicroseconds_, kWidestWindowMicroseconds);
        windowMicroseconds_ = std::max(windowMicroseconds_, twiceTheStartup);
    } else if (!frameWritten) {
        windowMicroseconds_ = std::min(2 * windowMicroseconds_, kWidestWindowMicroseconds);
    }
}

// The child: the game on the store, through the flow, until killed. It
// reports a frame only once Saved() says that frame is on disk.
void KillTrial::RunChild() {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    auto settings = SqliteSettings::Open(path_);
    // Taken before the pointer moves into the game; the reference stays good because the object
    // itself does not move and this function never returns.
    Settings& store = *settings;
    Game game(std::move(settings), 1);
    flow_.Start(game);
    for (;;) {
        game.engine().Frame(kFrameSeconds);
        if (!store.Saved()) continue;
        Atomic(shared_->savedFrame).store(flow_.Judge(store).frame);
        if (Atomic(shared_->startupMicroseconds).load() == 0) Atomic(shared_->startupMicroseconds).store(SinceFork());
    }
}

// On a copy, so that the store itself stays as the kill left it.
void KillTrial::Check(int32_t savedFrame, KillCounts& counts) {
    Remove(copy_);
    if (!fs::exists(path_)) {
        ++counts.killedBeforeAFrame;
        if (savedFrame > 0) counts.lostFrames += savedFrame;
        return;
    }
    fs::copy_file(path_, copy_);
    // Committed frames may exist only in the WAL, so a copy without it would look like lost
    // frames. The -shm file can be left out, since SQLite rebuilds it.
    if (fs::exists(path_ + "-wal")) fs::copy_file(path_ + "-wal", copy_ + "-wal");

    // Runs before the game's own open, which may set a damaged file aside.
    const std::string integrity = IntegrityCheck(copy_);
    std::string messages;
    auto store = SqliteSettings::Open(copy_, &messages);
    if (integrity != "ok" || !messages.empty() || !store->Saved()) {
        ++counts.corruptStores;
        Note("trial " + std::to_string(counts.trials) + ": integrity_check " + integrity + "; " + messages);
    }
    const KillVerdict verdict = flow_.Judge(*store);
    if (!verdict.purchasesWhole) {
        ++counts.halfAppliedPurchases;
        Note("trial " + std::to_string(counts.trials) + ": a purchase with one half at frame " +
             std::to_string(verdict.frame));
    } else if (!verdict.wholeFrames) {
        ++counts.tornFrames;
        Note("trial " + std::to_string(counts.trials) + ": not a whole frame at frame " + std::to_string(verdict.frame));
    }
    // 120 reported and 118 stored count as 2 lost. The reverse is no loss: the kill can fall
    // between a save and its report.
    if (savedFrame > verdict.frame) {
        counts.lostFrames += savedFrame - verdict.frame;
        Note("trial " + std::to_string(counts.trials) + ": frame " + std::to_string(savedFrame) +
             " was reported saved, the store holds " + std::to_string(verdict.frame));
    }
    if (verdict.frame > storedFrame_) counts.framesWritten += verdict.frame - storedFrame_;
    else ++counts.killedBeforeAFrame;
    storedFrame_ = verdict.frame;
    store.reset();
    Remove(copy_);
}

void KillTrial::Note(const std::string& problem) {
    if (notes_++ < kNotesShown) std::cerr << "killtest: " << problem << '\n';
}

}  // namespace brenko
