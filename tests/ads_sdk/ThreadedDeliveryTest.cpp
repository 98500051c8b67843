#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/core/MainLoopQueue.h"

namespace brenko {
namespace {

using ::testing::Each;
using ::testing::Eq;

// The test thread plays the main loop: it drains the queue until `done`.
// The bound only keeps a broken SDK from hanging the suite.
bool DrainUntil(MainLoopQueue& queue, const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class ThreadedSdk : public ::testing::Test {
protected:
    void Note() { callers_.push_back(std::this_thread::get_id()); }

    MainLoopQueue queue_;
    SimulatedAdsSdk sdk_{queue_};
    // Written only by callbacks: if any came from the SDK's thread, the
    // thread check fails and the thread sanitizer reports the race.
    std::vector<std::thread::id> callers_;
};

TEST_F(ThreadedSdk, EveryAnswerAndEventRunsOnTheThreadThatDrainsTheQueue) {
    std::shared_ptr<FullScreenAd> ad;
    sdk_.Initialize([this] { Note(); });
    sdk_.LoadRewardedAd("unit", {}, [this, &ad](auto loaded, auto) {
        Note();
        ad = loaded;
    });
    const auto banner = sdk_.NewBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
    banner->onLoaded = [this] { Note(); };
    sdk_.LoadBanner(banner, {});
    sdk_.UpdateConsentInfo({}, [this](auto) { Note(); });
    ASSERT_TRUE(DrainUntil(queue_, [this] { return callers_.size() == 4; }));
    ASSERT_NE(ad, nullptr);

    bool closed = false;
    ad->onOpened = [this] { Note(); };
    ad->onPaid = [this](const AdValue&) { Note(); };
    ad->onClosed = [this, &closed] {
        Note();
        closed = true;
    };
    sdk_.ShowRewarded(ad, [this](const Reward&) { Note(); });
    sdk_.Watch();
    ASSERT_TRUE(DrainUntil(queue_, [&closed] { return closed; }));

    EXPECT_EQ(callers_.size(), 8u);
    EXPECT_THAT(callers_, Each(Eq(std::this_thread::get_id())));
}

TEST(ThreadedDelivery, AdvanceDeliversNothingAndPendingAnswersDoNotHoldUpShutdown) {
    MainLoopQueue queue;
    bool answered = false;
    {
        SimulatedAdsSdk sdk(queue);
        sdk.SetLatency(3600.0);
        sdk.Initialize([&answered] { answered = true; });
        sdk.Advance(1e6);
        queue.Drain();
    }  // must return at once, not after the latency
    queue.Drain();

    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace brenko
