#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ads_sdk/AnswerDelivery.h"
#include "platform/ads_sdk/AnswerSchedule.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// Delivery as on a phone: a thread of the SDK's own waits out each delay on
// the steady clock and posts the answer to the main loop. The answers run
// only when the main loop drains them, so the SDK's state is touched by the
// main thread alone. Advance does nothing. The thread stops, dropping the
// answers not yet due, when the delivery is destroyed; the queue must outlive
// the delivery.
class ThreadedAnswerDelivery final : public AnswerDelivery {
public:
    explicit ThreadedAnswerDelivery(MainLoopQueue& mainLoop);
    ~ThreadedAnswerDelivery() override;
    ThreadedAnswerDelivery(const ThreadedAnswerDelivery&) = delete;
    ThreadedAnswerDelivery& operator=(const ThreadedAnswerDelivery&) = delete;

    void Deliver(double delaySeconds, std::function<void()> answer) override;
    void Advance(double) override {}

private:
    void Run();
    void WaitForNextDue(std::unique_lock<std::mutex>& lock);
    double SecondsSinceStart() const;

    MainLoopQueue& mainLoop_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    AnswerSchedule schedule_;
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace brenko
