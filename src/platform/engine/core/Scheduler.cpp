/*
 * Runs coroutines and named calls when their time comes, from two heaps, one per clock. Start runs
 * a sequence up to its first wait, whose awaiter calls Suspend to queue an entry; RunDue pops the
 * due entries, and Fire resumes the sequence or makes the call. Entries hold only ids, so stopping
 * work means removing it from the maps, and its entry is dropped later as no longer live. SetNow
 * has to move the frame number on before RunDue, since entries stamped with the current frame are
 * held back.
 */
#include "platform/engine/core/Scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/core/ReferenceBoundary.h"

namespace brenko {

namespace {
// In seconds. Absorbs rounding in summed clock times: an entry due at 1.0000005 runs when the
// clock reads 1.0.
constexpr double kDueTolerance = 1e-6;
constexpr size_t kCompactSlack = 64;
}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    const promise_type& promise = h.promise();
    // After a missing reference the awaiting sequence must not go on. The no-op handle returns
    // control to Scheduler::Resume, which then destroys the whole run.
    if (promise.continuation && !(promise.run && promise.run->missing)) return promise.continuation;
    return std::noop_coroutine();
}

void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const MissingReference& missing) {
        if (!run) std::terminate();
        run->missing = missing;
        // The root may still be suspended awaiting the sequence that failed, so done() alone would
        // not tell Resume to finish the run.
        run->killed = true;
    } catch (...) {
        std::terminate();
    }
}

void WaitAwaiter::await_suspend(Sequence::Handle handle) const {
    SequenceRun* run = handle.promise().run;
    run->scheduler->Suspend(*run, handle, clock, seconds, nextFrame);
}

Scheduler::~Scheduler() {
    // Destroying the root is enough: a sequence being awaited is owned by the frame that awaits it
    // and goes with it.
    for (auto& [id, run] : runs_) run->root.destroy();
}

void Scheduler::SetNow(double gameNow, double realNow, uint64_t frame) {
    game_.now = gameNow;
    real_.now = realNow;
    frame_ = frame;
}

void Scheduler::Start(Behaviour& owner, Sequence sequence) {
    auto run = std::make_unique<SequenceRun>();
    run->id = nextId_++;
    run->owner = &owner;
    run->scheduler = this;
    // Takes the frame from the parameter, whose destructor would otherwise destroy it when Start
    // returns.
    run->root = sequence.Release();
    run->root.promise().run = run.get();
    run->resumePoint = run->root;
    SequenceRun& started = *run;
    runsOf_[&owner].push_back(run->id);
    runs_.emplace(run->id, std::move(run));
    // The run is listed before its first step, so that a step which stops its owner's sequences
    // finds it. The reference stays good if steps start other runs, because the map holds the run
    // by pointer.
    Resume(started);
}

void Scheduler::Suspend(SequenceRun& run, std::coroutine_handle<> at, Clock clock, double seconds,
                        bool nextFrame) {
    // A run stopped during its own step is not queued again; Resume finishes it once the coroutine
    // has suspended.
    if (run.killed) return;
    run.resumePoint = at;
    Heap& heap = clock == Clock::Game ? game_ : real_;
    // Minus infinity is due on any clock reading, even with game time standing still, and sorts
    // ahead of timed waits. The frame stamp still keeps it out of the current frame.
    double due = nextFrame ? -std::numeric_limits<double>::infinity() : heap.now + seconds;
    // The new serial makes any earlier entry of this run stale.
    Push(heap, due, run.id, ++run.wakeSerial);
}

void Scheduler::Resume(SequenceRun& run) {
    run.running = true;
    run.resumePoint.resume();
    run.running = false;
    if (!run.killed && !run.root.done()) return;
    // Copied out, as is the owner's address below, because Finish frees the run before the report
    // is made.
    std::optional<MissingReference> missing = run.missing;
    Behaviour& owner = *run.owner;
    Finish(run.id);
    if (missing) ReferenceBoundary::Report(owner, *missing);
}

void Scheduler::Kill(SequenceRun& run) {
    // A coroutine must not be destroyed while it executes. The flag leaves that to Resume, after
    // the step returns.
    if (run.running) {
        run.killed = true;
        return;
    }
    Finish(run.id);
}

void Scheduler::Finish(uint64_t id) {
    auto it = runs_.find(id);
    if (it == runs_.end()) return;
    // Out of the maps before the frame is destroyed, so that destructors of the coroutine's locals
    // that call back into the scheduler no longer find this run.
    std::unique_ptr<SequenceRun> run = std::move(it->second);
    runs_.erase(it);
    auto owned = runsOf_.find(run->owner);
    if (owned != runsOf_.end()) {
        Unlist(owned->second, id);
        if (owned->second.empty()) runsOf_.erase(owned);
    }
    run->root.destroy();
}

void Scheduler::StopSequences(const Behaviour& owner) {
    auto owned = runsOf_.find(&owner);
    if (owned == runsOf_.end()) return;
    // A copy, since Finish removes ids from the original list and erases it once empty. Each id is
    // looked up again because ending one run may end another.
    std::vector<uint64_t> ids = owned->second;
    for (uint64_t id : ids) {
        auto it = runs_.find(id);
        if (it != runs_.end()) Kill(*it->second);
    }
}

void Scheduler::Schedule(Behaviour& owner, const std::string& name, double gameSeconds,
                         std::function<void()> call) {
    uint64_t id = nextId_++;
    // Stored before Push, which may compact the heap and would drop an entry whose call is not yet
    // in calls_.
    calls_.emplace(id, Call{&owner, name, std::move(call)});
    callsOf_[&owner].push_back(id);
    Push(game_, game_.now + gameSeconds, id, 0);
}

void Scheduler::Cancel(const Behaviour& owner, const std::string& name) {
    auto owned = callsOf_.find(&owner);
    if (owned == callsOf_.end()) return;
    std::erase_if(owned->second, [&](uint64_t id) {
        auto it = calls_.find(id);
        if (it == calls_.end() || it->second.name != name) return false;
        // The heap entry stays behind; IsLive rejects it once the id is gone.
        calls_.erase(it);
        return true;
    });
    if (owned->second.empty()) callsOf_.erase(owned);
}

bool Scheduler::IsScheduled(const Behaviour& owner, const std::string& name) const {
    auto owned = callsOf_.find(&owner);
    if (owned == callsOf_.end()) return false;
    return std::any_of(owned->second.begin(), owned->second.end(), [&](uint64_t id) {
        auto it = calls_.find(id);
        return it != calls_.end() && it->second.name == name;
    });
}

void Scheduler::Forget(const Behaviour& owner) {
    StopSequences(owner);
    auto owned = callsOf_.find(&owner);
    if (owned == callsOf_.end()) return;
    for (uint64_t id : owned->second) calls_.erase(id);
    callsOf_.erase(owned);
}

void Scheduler::Push(Heap& heap, double due, uint64_t id, uint32_t serial) {
    heap.entries.push_back(Entry{due, nextOrder_++, id, serial, frame_});
    std::push_heap(heap.entries.begin(), heap.entries.end(), Later{});
    CompactIfStale(heap);
}

// Cancelled and killed work leaves its entries behind until they come due;
// when they outnumber the live work, the heap is rebuilt without them.
void Scheduler::CompactIfStale(Heap& heap) {
    size_t live = runs_.size() + calls_.size();
    // With 10 pieces of live work a heap may hold 84 entries; the 85th causes a rebuild. The slack
    // keeps small heaps from being rebuilt over and over.
    if (heap.entries.size() <= 2 * live + kCompactSlack) return;
    std::erase_if(heap.entries, [&](const Entry& e) { return !IsLive(e); });
    std::make_heap(heap.entries.begin(), heap.entries.end(), Later{});
}

bool Scheduler::IsLive(const Entry& entry) const {
    // Runs and calls draw ids from one counter, so an id found here cannot also be a call's. The
    // serial tells the current wait from an outdated one.
    if (auto run = runs_.find(entry.id); run != runs_.end())
        return !run->second->killed && run->second->wakeSerial == entry.serial;
    return calls_.count(entry.id) != 0;
}

void Scheduler::RunDue() {
    RunHeap(game_);
    RunHeap(real_);
}

void Scheduler::RunHeap(Heap& heap) {
    std::vector<Entry> nextFrame;
    auto& entries = heap.entries;
    while (!entries.empty() && entries.front().due <= heap.now + kDueTolerance) {
        std::pop_heap(entries.begin(), entries.end(), Later{});
        Entry entry = entries.back();
        entries.pop_back();
        if (!IsLive(entry)) continue;
        // Made during this frame, so it has to wait. It is set aside until the loop ends, because
        // pushed straight back it would be popped again without end.
        if (entry.frame == frame_) {
            nextFrame.push_back(entry);
            continue;
        }
        Fire(entry);
    }
    for (const Entry& entry : nextFrame) {
        // Goes back with its old order and frame stamp, so it keeps its place among equal due
        // times and may run next frame.
        entries.push_back(entry);
        std::push_heap(entries.begin(), entries.end(), Later{});
    }
}

void Scheduler::Fire(const Entry& entry) {
    if (auto run = runs_.find(entry.id); run != runs_.end()) {
        Resume(*run->second);
        return;
    }
    auto it = calls_.find(entry.id);
    // Moved out and unlisted before it runs, so the call can schedule its own name again, or
    // cancel it, without touching the function being executed.
    Call call = std::move(it->second);
    calls_.erase(it);
    auto owned = callsOf_.find(call.owner);
    Unlist(owned->second, entry.id);
    if (owned->second.empty()) callsOf_.erase(owned);
    ReferenceBoundary::Run(*call.owner, call.call);
}

void Scheduler::Unlist(std::vector<uint64_t>& ids, uint64_t id) {
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

}  // namespace brenko
