/*
 * Turns each delay into a due time on the clock last set by Advance, then posts due answers on the
 * caller's thread.
 */
#include "platform/ads_sdk/DeterministicAnswerDelivery.h"

#include <utility>

namespace brenko {

void DeterministicAnswerDelivery::Deliver(double delaySeconds, std::function<void()> answer) {
    schedule_.Add(now_ + delaySeconds, std::move(answer));
}

void DeterministicAnswerDelivery::Advance(double realNow) {
    now_ = realNow;
    for (auto& answer : schedule_.TakeDue(realNow)) mainLoop_.Post(std::move(answer));
}

}  // namespace brenko
