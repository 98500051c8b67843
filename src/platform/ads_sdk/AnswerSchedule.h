#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace brenko {

// Answers of the simulated ads SDK waiting for their due time, in seconds of
// one clock. Answers due at the same time keep the order they were added in.
// Not thread-safe: its owner guards it.
class AnswerSchedule {
public:
    using Answer = std::function<void()>;

    void Add(double dueSeconds, Answer answer);

    // Removes and returns, in due order, every answer due by `nowSeconds`
    // (within 1e-6, as the engine's waits end).
    std::vector<Answer> TakeDue(double nowSeconds);

    std::optional<double> NextDue() const;

private:
    std::multimap<double, Answer> answers_;
};

}  // namespace brenko
