#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/ads_sdk/AnswerDelivery.h"
#include "platform/ads_sdk/AnswerSchedule.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// Delivery from a thread of the SDK's own, which posts each answer to the
// main loop once its delay has passed on the delivery's clock:
// - Clock::Steady, as on a phone: the thread waits out each delay on the
//   steady clock; Advance does nothing.
// - Clock::EngineReal: the engine's real time, as Advance gives it. Each
//   Advance hands the new time to the thread and waits until the thread has
//   posted every answer due by then, so the answers cross threads as on a
//   phone, yet reach the main loop at the same frames as deterministic
//   delivery gives them, and a run repeats.
// The answers run only when the main loop drains them, so the SDK's state is
// touched by the main thread alone. Deliver and Advance are for the main
// thread. The thread stops, dropping the answers not yet due, when the
// delivery is destroyed; the queue must outlive the delivery.
class ThreadedAnswerDelivery final : public AnswerDelivery {
public:
    enum class Clock { Steady, EngineReal };

    explicit ThreadedAnswerDelivery(MainLoopQueue& mainLoop, Clock clock = Clock::Steady);
    ~ThreadedAnswerDelivery() override;
    ThreadedAnswerDelivery(const ThreadedAnswerDelivery&) = delete;
    ThreadedAnswerDelivery& operator=(const ThreadedAnswerDelivery&) = delete;

    void Deliver(double delaySeconds, std::function<void()> answer) override;
    void Advance(double realNow) override;

private:
    void Run();
    void WaitForWork(std::unique_lock<std::mutex>& lock);
    // Seconds on the delivery's clock; called with the lock held.
    double Now() const;

    MainLoopQueue& mainLoop_;
    const Clock clock_;
    const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable posted_;
    AnswerSchedule schedule_;
    double engineNow_ = 0.0;
    uint64_t asked_ = 0;   // Advance calls made on the engine's clock
    uint64_t served_ = 0;  // Advance calls the thread has posted for
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace brenko
