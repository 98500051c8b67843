#include "platform/ads_sdk/AnswerSchedule.h"

#include <utility>

namespace brenko {

namespace {

constexpr double kDueTolerance = 1e-6;

}  // namespace

void AnswerSchedule::Add(double dueSeconds, Answer answer) {
    // A multimap inserts after the entries of an equal key, which keeps the
    // order of answers due together.
    answers_.emplace(dueSeconds, std::move(answer));
}

std::vector<AnswerSchedule::Answer> AnswerSchedule::TakeDue(double nowSeconds) {
    std::vector<Answer> due;
    const auto end = answers_.upper_bound(nowSeconds + kDueTolerance);
    for (auto it = answers_.begin(); it != end; ++it) due.push_back(std::move(it->second));
    answers_.erase(answers_.begin(), end);
    return due;
}

std::optional<double> AnswerSchedule::NextDue() const {
    if (answers_.empty()) return std::nullopt;
    return answers_.begin()->first;
}

}  // namespace brenko
