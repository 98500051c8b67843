#pragma once

#include "platform/ads_sdk/AnswerDelivery.h"
#include "platform/ads_sdk/AnswerSchedule.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {

// Delivery in the engine's real time, for the scenario runner and tests: an
// answer's delay counts from the last Advance, and Advance posts the answers
// that are due. An answer with no delay asked for in one frame is therefore
// delivered in the next.
class DeterministicAnswerDelivery final : public AnswerDelivery {
public:
    explicit DeterministicAnswerDelivery(MainLoopQueue& mainLoop) : mainLoop_(mainLoop) {}

    void Deliver(double delaySeconds, std::function<void()> answer) override;
    void Advance(double realNow) override;

private:
    MainLoopQueue& mainLoop_;
    AnswerSchedule schedule_;
    double now_ = 0.0;
};

}  // namespace brenko
