/*
 * Checks when the simulated SDK's answers run: once each, in a later frame than the request, in
 * order of due time, and not at all once the SDK is gone. Requests go in through the SDK, Advance
 * posts those that are due to the main loop queue, and Drain runs them. The fixture's Frame() does
 * both steps. Some tests call Drain or Advance alone to tell posting from running.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeterministicSdkFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;

// Every kind of request the SDK answers, each counting its answers.
struct RequestCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    std::function<void(SimulatedAdsSdk&, int& answers)> ask;
};

std::vector<RequestCase> RequestCases() {
    std::vector<RequestCase> cases{
        {"initialize", [](SimulatedAdsSdk& sdk, int& answers) { sdk.Initialize([&answers] { ++answers; }); }},
        {"banner", [](SimulatedAdsSdk& sdk, int& answers) {
             // This local handle ends with the lambda, a frame before the answer is due, so the
             // case also needs the banner and its callbacks to live on without it.
             auto banner = sdk.NewBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
             banner->onLoaded = [&answers] { ++answers; };
             // Counts failures as well, since the case is about the number of answers and not
             // their outcome.
             banner->onLoadFailed = [&answers](const AdError&) { ++answers; };
             sdk.LoadBanner(banner, {});
         }},
        {"consentupdate", [](SimulatedAdsSdk& sdk, int& answers) {
             sdk.UpdateConsentInfo({}, [&answers](auto) { ++answers; });
         }},
        {"consentform", [](SimulatedAdsSdk& sdk, int& answers) {
             sdk.SetConsentMode(ConsentMode::Required);
             sdk.LoadAndShowConsentFormIfRequired([&answers](auto) { ++answers; });
         }},
    };
    // The full-screen kinds come from the fixture's table, so a loader added there gets a delivery
    // case here too.
    for (const auto& loader : DeterministicSdkFixture::kFullScreenLoaders) {
        cases.push_back({std::string(AdKindName(loader.kind)), [load = loader.load](SimulatedAdsSdk& sdk, int& answers) {
                             (sdk.*load)("unit", {}, [&answers](auto, auto) { ++answers; });
                         }});
    }
    return cases;
}

class DeliveryOfEachRequest : public DeterministicSdkFixture, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(DeliveryOfEachRequest, AnswersOnceInTheNextFrameAndNotBefore) {
    Frame();
    int answers = 0;
    GetParam().ask(sdk_, answers);
    queue_.Drain();  // the rest of the asking frame
    EXPECT_EQ(answers, 0);
    Frame();
    EXPECT_EQ(answers, 1);
    // Further frames, to catch an answer that is delivered twice.
    Frames(3);
    EXPECT_EQ(answers, 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, DeliveryOfEachRequest, ::testing::ValuesIn(RequestCases()),
                         [](const auto& info) { return info.param.name; });

class DeliveryAfterLatency : public DeterministicSdkFixture, public ::testing::WithParamInterface<double> {};

// A latency of 0.51 s is 30.6 frames, so its answer belongs to the 31st frame after the request;
// with 0.0 it belongs to the very next one.
TEST_P(DeliveryAfterLatency, AnswersInTheFirstLaterFrameAtWhichTheLatencyHasPassed) {
    const double latency = GetParam();
    sdk_.SetLatency(latency);
    Frame();
    const double askedAt = now_;
    std::optional<double> answeredAt;
    sdk_.LoadInterstitialAd("unit", {}, [&](auto, auto) { answeredAt = now_; });

    double previousFrame = now_;
    // The extra second ends the loop when no answer comes; the assertion below then fails instead
    // of the test hanging.
    while (!answeredAt && now_ < askedAt + latency + 1.0) {
        previousFrame = now_;
        Frame();
    }

    ASSERT_TRUE(answeredAt.has_value());
    EXPECT_GE(*answeredAt, askedAt + latency - 1e-6);
    // The frame before the answer must not have been late enough already. The asking frame is
    // exempt, because even a latency of zero waits for the next one. The 1e-6 absorbs rounding in
    // the summed frame times.
    const bool previousFrameWasTooEarly = previousFrame == askedAt || previousFrame < askedAt + latency - 1e-6;
    EXPECT_TRUE(previousFrameWasTooEarly) << "answered a frame late, at " << *answeredAt;
}

INSTANTIATE_TEST_SUITE_P(Latencies, DeliveryAfterLatency, ::testing::Values(0.0, 0.1, 0.25, 0.51, 2.0));

TEST_F(DeterministicSdkFixture, AnswersComeInDueOrderAndThoseDueTogetherInAskingOrder) {
    std::vector<std::string> answers;
    sdk_.SetLatency(1.0);
    sdk_.Initialize([&] { answers.push_back("slow first"); });
    sdk_.SetLatency(0.0);
    sdk_.Initialize([&] { answers.push_back("quick"); });
    sdk_.SetLatency(1.0);
    sdk_.Initialize([&] { answers.push_back("slow second"); });

    // 61 frames pass the 1.0 s latency, so both slow answers are due by the end.
    Frames(61);

    EXPECT_THAT(answers, ElementsAre("quick", "slow first", "slow second"));
}

TEST_F(DeterministicSdkFixture, LatencyAppliesToRequestsMadeAfterIt) {
    bool answered = false;
    sdk_.SetLatency(5.0);
    sdk_.Initialize([&] { answered = true; });
    sdk_.SetLatency(0.0);
    // One second: ample for an answer with no latency, far too short for one that kept its 5 s.
    Frames(60);
    EXPECT_FALSE(answered);
}

TEST(DeterministicDelivery, AnswersStillQueuedWhenTheSdkIsDestroyedAreDropped) {
    MainLoopQueue queue;
    auto sdk = std::make_unique<SimulatedAdsSdk>(queue, SimulatedAdsSdk::Delivery::Deterministic);
    int answers = 0;
    auto banner = sdk->NewBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
    banner->onLoaded = [&answers] { ++answers; };
    sdk->LoadBanner(banner, {});
    sdk->Initialize([&answers] { ++answers; });
    sdk->Advance(1.0);  // both answers are in the queue now

    // The queue outlives the SDK and is drained afterwards, so the posted answers get their chance
    // to run and must decline it.
    sdk.reset();
    queue.Drain();

    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace brenko
