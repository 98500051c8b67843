#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace brenko {

// Hands work from any thread to the main loop. Post() may be called from any
// thread; Drain() runs on the main thread, once per frame, and runs every
// task posted before it started, in the order they were posted. Tasks posted
// while draining run in the next frame.
class MainLoopQueue {
public:
    void Post(std::function<void()> task) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(task));
    }

    // `run(task)` runs each task (the engine's ReferenceBoundary).
    template <class Run>
    void Drain(Run run) {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(mutex_);
            ready.swap(pending_);
        }
        for (auto& task : ready) run(task);
    }
    void Drain() {
        Drain([](std::function<void()>& task) { task(); });
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace brenko
