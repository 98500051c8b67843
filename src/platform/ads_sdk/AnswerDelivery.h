#pragma once

#include <functional>

namespace brenko {

// How the simulated ads SDK's answers reach the main loop: each is posted to
// the engine's MainLoopQueue once its delay in real seconds has passed.
// Both operations are called on the main thread.
class AnswerDelivery {
public:
    virtual ~AnswerDelivery() = default;

    virtual void Deliver(double delaySeconds, std::function<void()> answer) = 0;

    // The engine's real time, given once per frame just before the queue is
    // drained.
    virtual void Advance(double realNow) = 0;
};

}  // namespace brenko
