#include "platform/ads_sdk/ThreadedAnswerDelivery.h"

#include <utility>

namespace brenko {

ThreadedAnswerDelivery::ThreadedAnswerDelivery(MainLoopQueue& mainLoop)
    : mainLoop_(mainLoop), thread_([this] { Run(); }) {}

ThreadedAnswerDelivery::~ThreadedAnswerDelivery() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ThreadedAnswerDelivery::Deliver(double delaySeconds, std::function<void()> answer) {
    {
        std::lock_guard lock(mutex_);
        schedule_.Add(SecondsSinceStart() + delaySeconds, std::move(answer));
    }
    wake_.notify_one();
}

void ThreadedAnswerDelivery::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        for (auto& answer : schedule_.TakeDue(SecondsSinceStart())) mainLoop_.Post(std::move(answer));
        WaitForNextDue(lock);
    }
}

// Returns on a new answer, at the next due time, on stopping, or spuriously;
// the caller's loop sorts these out. The lock is held from the caller's check
// of stopping_ until the wait releases it, so no wake-up is missed.
void ThreadedAnswerDelivery::WaitForNextDue(std::unique_lock<std::mutex>& lock) {
    const auto next = schedule_.NextDue();
    if (!next) {
        wake_.wait(lock);
        return;
    }
    const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(*next));
    wake_.wait_until(lock, due);
}

double ThreadedAnswerDelivery::SecondsSinceStart() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace brenko
