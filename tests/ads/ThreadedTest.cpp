#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ads/AdsFixture.h"

namespace brenko {
namespace {

// The SDK as on a phone: its own thread waits out each answer and hands it
// to the main loop.
class AdsThreaded : public AdsFixture {
protected:
    AdsThreaded() : AdsFixture(SimulatedAdsSdk::Delivery::Threaded) {
        engine.log.SetSink([this](const Log::Line&) { logThreads.push_back(std::this_thread::get_id()); });
    }
    ~AdsThreaded() override { engine.log.SetSink({}); }

    // Frames, with a pause for the SDK's thread, until `done` holds or a
    // generous bound is reached.
    template <class Done>
    bool PollUntil(Done done) {
        for (int i = 0; i < 20000 && !done(); ++i) {
            engine.Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> logThreads;
};

TEST_F(AdsThreaded, AnswersFromTheSdkThreadReachTheManagerOnTheMainLoop) {
    sdk.SetLatency(0.05);
    AdmobAdManager& manager = CreateManager([](AdmobAdManager& m) { m.showLoadingAdsPanel = false; });
    ASSERT_TRUE(PollUntil([&] {
        return manager._interstitialAd && manager.appOpenAd && manager._rewardedAd && manager._rewardedInterstitialAd;
    }));

    manager.ShowAdmobInterstitialAd();
    ASSERT_TRUE(PollUntil([&] { return Logged("Intersitial ad opened") == 1; }));
    ASSERT_TRUE(sdk.Close());
    ASSERT_TRUE(PollUntil([&] { return Logged("intersitial ad closed") == 1; }));

    ASSERT_FALSE(logThreads.empty());
    for (std::thread::id thread : logThreads) EXPECT_EQ(thread, mainThread);
}

}  // namespace
}  // namespace brenko
