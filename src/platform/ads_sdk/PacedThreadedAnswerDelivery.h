#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "platform/ads_sdk/AnswerDelivery.h"
#include "platform/ads_sdk/AnswerSchedule.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// Delivery from a thread of the SDK's own, in the engine's real time: each
// Advance hands the new time to the thread and waits until the thread has
// posted every answer due by then. The answers thus cross threads as on a
// phone, yet reach the main loop at the same frames as deterministic
// delivery gives them, so that a run repeats. Deliver and Advance are for
// the main thread; the queue must outlive the delivery.
class PacedThreadedAnswerDelivery final : public AnswerDelivery {
public:
    explicit PacedThreadedAnswerDelivery(MainLoopQueue& mainLoop);
    ~PacedThreadedAnswerDelivery() override;
    PacedThreadedAnswerDelivery(const PacedThreadedAnswerDelivery&) = delete;
    PacedThreadedAnswerDelivery& operator=(const PacedThreadedAnswerDelivery&) = delete;

    void Deliver(double delaySeconds, std::function<void()> answer) override;
    void Advance(double realNow) override;

private:
    void Run();

    MainLoopQueue& mainLoop_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable posted_;
    AnswerSchedule schedule_;
    double now_ = 0.0;
    uint64_t asked_ = 0;   // Advance calls made
    uint64_t served_ = 0;  // Advance calls the thread has posted for
    bool stopping_ = false;
    std::thread thread_;  // last, so that it starts after everything it uses
};

}  // namespace brenko
