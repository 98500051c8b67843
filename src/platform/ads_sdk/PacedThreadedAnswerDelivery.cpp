/*
 * Runs a worker thread that takes due answers from the shared schedule and posts them while
 * Advance blocks, with one mutex guarding the clock, schedule, counters and stop flag.
 */
#include "platform/ads_sdk/PacedThreadedAnswerDelivery.h"

#include <utility>

namespace brenko {

PacedThreadedAnswerDelivery::PacedThreadedAnswerDelivery(MainLoopQueue& mainLoop)
    : mainLoop_(mainLoop), thread_([this] { Run(); }) {}

PacedThreadedAnswerDelivery::~PacedThreadedAnswerDelivery() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void PacedThreadedAnswerDelivery::Deliver(double delaySeconds, std::function<void()> answer) {
    std::lock_guard lock(mutex_);
    schedule_.Add(now_ + delaySeconds, std::move(answer));
}

void PacedThreadedAnswerDelivery::Advance(double realNow) {
    std::unique_lock lock(mutex_);
    now_ = realNow;
    const uint64_t ticket = ++asked_;
    wake_.notify_one();
    // Waiting releases the mutex, which the worker needs to post and to raise served_.
    posted_.wait(lock, [&] { return served_ >= ticket; });
}

void PacedThreadedAnswerDelivery::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || served_ < asked_; });
        if (stopping_) return;
        for (auto& answer : schedule_.TakeDue(now_)) mainLoop_.Post(std::move(answer));
        served_ = asked_;
        posted_.notify_one();
    }
}

}  // namespace brenko
