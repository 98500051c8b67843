#include "platform/ads_sdk/ThreadedAnswerDelivery.h"

#include <utility>

namespace brenko {

ThreadedAnswerDelivery::ThreadedAnswerDelivery(MainLoopQueue& mainLoop, Clock clock)
    : mainLoop_(mainLoop), clock_(clock), thread_([this] { Run(); }) {}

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
        schedule_.Add(Now() + delaySeconds, std::move(answer));
    }
    wake_.notify_one();
}

void ThreadedAnswerDelivery::Advance(double realNow) {
    if (clock_ != Clock::EngineReal) return;
    std::unique_lock lock(mutex_);
    engineNow_ = realNow;
    const uint64_t ticket = ++asked_;
    wake_.notify_one();
    posted_.wait(lock, [&] { return served_ >= ticket; });
}

void ThreadedAnswerDelivery::Run() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        for (auto& answer : schedule_.TakeDue(Now())) mainLoop_.Post(std::move(answer));
        served_ = asked_;
        posted_.notify_one();
        WaitForWork(lock);
    }
}

// Returns on stopping and on what may have made answers due: a new engine
// time, or on the steady clock a new answer or the next due time (or
// spuriously; the caller's loop sorts these out). The lock is held from the
// caller's check of stopping_ until the wait releases it, so no wake-up is
// missed.
void ThreadedAnswerDelivery::WaitForWork(std::unique_lock<std::mutex>& lock) {
    if (clock_ == Clock::EngineReal) {
        wake_.wait(lock, [this] { return stopping_ || served_ < asked_; });
        return;
    }
    const auto next = schedule_.NextDue();
    if (!next) {
        wake_.wait(lock);
        return;
    }
    const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(*next));
    wake_.wait_until(lock, due);
}

double ThreadedAnswerDelivery::Now() const {
    if (clock_ == Clock::EngineReal) return engineNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

}  // namespace brenko
