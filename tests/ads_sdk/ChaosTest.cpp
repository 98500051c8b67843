#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ads_sdk/DeterministicAnswerDelivery.h"
#include "platform/ads_sdk/ThreadedAnswerDelivery.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr double kFrameSeconds = 1.0 / 60.0;

// The frame in which each answer ran, for answers asked for with these
// delays, some before the first frame and some on the way.
std::vector<int> FramesOfAnswers(AnswerDelivery& delivery, MainLoopQueue& queue) {
    const double delays[] = {0.0, 0.1, 0.51, 2.0, 0.0, 1.0 / 60.0, 0.25};
    std::vector<int> answeredIn(std::size(delays) * 2, -1);
    auto ask = [&](size_t slot, double delay, const int& frame) {
        delivery.Deliver(delay, [&answeredIn, slot, &frame] { answeredIn[slot] = frame; });
    };
    int frame = 0;
    for (size_t i = 0; i < std::size(delays); ++i) ask(i, delays[i], frame);
    for (frame = 1; frame <= 200; ++frame) {
        delivery.Advance(frame * kFrameSeconds);
        queue.Drain();
        if (frame == 30) {
            for (size_t i = 0; i < std::size(delays); ++i) ask(std::size(delays) + i, delays[i], frame);
        }
    }
    return answeredIn;
}

TEST(PacedThreadedDelivery, PostsEachAnswerInTheSameFrameAsDeterministicDelivery) {
    MainLoopQueue deterministicQueue;
    DeterministicAnswerDelivery deterministic(deterministicQueue);
    MainLoopQueue pacedQueue;
    ThreadedAnswerDelivery paced(pacedQueue, ThreadedAnswerDelivery::Clock::EngineReal);
    const std::vector<int> expected = FramesOfAnswers(deterministic, deterministicQueue);
    EXPECT_THAT(FramesOfAnswers(paced, pacedQueue), ElementsAreArray(expected));
    EXPECT_THAT(expected, ::testing::Each(::testing::Gt(0)));
}

// What one ad went through, in order.
struct AdStory {
    std::vector<std::string> events;
};

class ChaoticSdk : public ::testing::TestWithParam<uint64_t> {
protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            now_ += kFrameSeconds;
            sdk_.Advance(now_);
            queue_.Drain();
        }
    }

    MainLoopQueue queue_;
    SimulatedAdsSdk sdk_{queue_, SimulatedAdsSdk::Delivery::Paced, GetParam()};
    double now_ = 0.0;
};

// Loads fail and answer late, out of order, but each exactly once; a shown
// ad's events keep the SDK's order whether or not the show fails.
TEST_P(ChaoticSdk, AnswersEachLoadOnceAndKeepsEachAdsEventsInOrder) {
    constexpr int kLoads = 24;
    std::vector<int> answers(kLoads, 0);
    std::vector<int> answerOrder;
    std::vector<std::shared_ptr<FullScreenAd>> loaded;
    for (int i = 0; i < kLoads; ++i) {
        sdk_.LoadRewardedAd("unit", {}, [&, i](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            ++answers[i];
            answerOrder.push_back(i);
            EXPECT_NE(ad == nullptr, !error.has_value());
            if (ad) loaded.push_back(ad);
        });
    }
    Frames(60 * 12);
    EXPECT_THAT(answers, ::testing::Each(1));

    std::vector<AdStory> stories(loaded.size());
    for (size_t i = 0; i < loaded.size(); ++i) {
        auto& events = stories[i].events;
        loaded[i]->onOpened = [&events] { events.push_back("opened"); };
        loaded[i]->onImpressionRecorded = [&events] { events.push_back("impression"); };
        loaded[i]->onPaid = [&events](const AdValue&) { events.push_back("paid"); };
        loaded[i]->onClosed = [&events] { events.push_back("closed"); };
        loaded[i]->onFailedToShow = [&events](const AdError&) { events.push_back("failed"); };
        sdk_.ShowRewarded(loaded[i], [&events](const Reward&) { events.push_back("reward"); });
        Frames(1);
        sdk_.Watch();
        Frames(1);
    }
    for (const AdStory& story : stories) {
        if (story.events == std::vector<std::string>{"failed"}) continue;
        EXPECT_THAT(story.events, ElementsAre("opened", "impression", "paid", "reward", "closed"));
    }

    // What chaos is for: with these odds every seed below fails some loads
    // and shows, fills others, and answers some loads before earlier ones.
    int overtaken = 0;
    for (size_t i = 1; i < answerOrder.size(); ++i) overtaken += answerOrder[i] < answerOrder[i - 1] ? 1 : 0;
    int failedShows = 0;
    for (const AdStory& story : stories) failedShows += story.events.size() == 1 ? 1 : 0;
    EXPECT_GT(loaded.size(), 0u);
    EXPECT_LT(loaded.size(), size_t{kLoads});
    EXPECT_GT(overtaken, 0);
    EXPECT_GT(failedShows, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ChaoticSdk, ::testing::Range<uint64_t>(1, 11));

}  // namespace
}  // namespace brenko
