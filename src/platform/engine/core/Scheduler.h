#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/MissingReference.h"
#include "platform/engine/core/Sequence.h"

namespace brenko {

class Behaviour;

// One started sequence, from its start to its end or its owner's death.
struct SequenceRun {
    uint64_t id = 0;
    Behaviour* owner = nullptr;
    Scheduler* scheduler = nullptr;
    Sequence::Handle root;
    std::coroutine_handle<> resumePoint;
    uint32_t wakeSerial = 0;
    bool running = false;
    bool killed = false;
    // What stopped the run, reported once it is finished.
    std::optional<MissingReference> missing;
};

// The one queue of deferred work: waiting sequences and scheduled calls,
// ordered by due time on their clock and keyed to the behaviour that owns
// them, so that the owner's end cancels them.
//
// Contract (main thread only): RunDue costs in proportion to the entries
// that are due, not to those still waiting. Work registered during a frame
// is never run before the next frame, even when its delay is 0. Entries due
// in the same frame run in due order, then in the order they were made.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // The clocks and the frame number that new entries are stamped with.
    void SetNow(double gameNow, double realNow, uint64_t frame);

    void Start(Behaviour& owner, Sequence sequence);
    void Suspend(SequenceRun& run, std::coroutine_handle<> at, Clock clock, double seconds,
                 bool nextFrame);
    void StopSequences(const Behaviour& owner);

    void Schedule(Behaviour& owner, const std::string& name, double gameSeconds,
                  std::function<void()> call);
    void Cancel(const Behaviour& owner, const std::string& name);
    bool IsScheduled(const Behaviour& owner, const std::string& name) const;

    // Ends everything the owner has pending: for a behaviour being removed.
    void Forget(const Behaviour& owner);

    void RunDue();

    size_t SequenceCount() const { return runs_.size(); }
    size_t CallCount() const { return calls_.size(); }

private:
    struct Entry {
        double due;
        uint64_t order;
        uint64_t id;
        uint32_t serial;
        uint64_t frame;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    struct Call {
        const Behaviour* owner;
        std::string name;
        std::function<void()> call;
    };
    struct Heap {
        std::vector<Entry> entries;
        double now = 0;
    };

    void Push(Heap& heap, double due, uint64_t id, uint32_t serial);
    void RunHeap(Heap& heap);
    void Fire(const Entry& entry);
    bool IsLive(const Entry& entry) const;
    void Resume(SequenceRun& run);
    void Finish(uint64_t id);
    void Kill(SequenceRun& run);
    void CompactIfStale(Heap& heap);
    static void Unlist(std::vector<uint64_t>& ids, uint64_t id);

    Heap game_, real_;
    uint64_t frame_ = 0;
    uint64_t nextId_ = 1;
    uint64_t nextOrder_ = 0;
    std::unordered_map<uint64_t, std::unique_ptr<SequenceRun>> runs_;
    std::unordered_map<uint64_t, Call> calls_;
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> runsOf_;
    std::unordered_map<const Behaviour*, std::vector<uint64_t>> callsOf_;
};

}  // namespace brenko
