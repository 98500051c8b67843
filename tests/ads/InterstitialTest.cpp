/*
 * Checks the interstitial's life from request to close, with and without the 2 s loading freeze,
 * and above all what happens to the time scale. A request saves the current scale, the freeze sets
 * it to 0, and closing, a failed show or the end of a freeze with no ad puts the saved value back.
 * Tests give the scale an unusual value before the request so that the restored one can be
 * recognised. SDK events arrive with frames, so a frame is stepped after an ad is closed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;

class AdsInterstitial : public AdsFixture {
protected:
    // The info lines written since `from` lines were logged.
    std::vector<std::string> InfosSince(size_t from) const {
        // The caller notes the log size before the action, which keeps start-up lines out of the
        // comparison.
        std::vector<std::string> texts;
        const auto& lines = engine.log.lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].level == Log::Level::Info) texts.push_back(lines[i].text);
        return texts;
    }
};

TEST_F(AdsInterstitial, WithoutTheFreezeIsShownWithinTheRequestAndReloadedWhenClosed) {
    AdmobAdManager& manager = Boot([](AdmobAdManager& m) { m.showLoadingAdsPanel = false; });
    engine.time.timeScale = 0.5f;
    manager.wentToBackground = true;
    size_t before = engine.log.lines().size();

    manager.ShowAdmobInterstitialAd();
    // No frame has run since the request, so the ad was shown inside the call itself.
    EXPECT_TRUE(Showing(AdKind::Interstitial));
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.5f);
    Frames(1);
    EXPECT_FALSE(manager.isLoadingIntersitialAd);
    EXPECT_FALSE(manager.wentToBackground);

    // Moved away from 0.5 so that finding 0.5 after the close can only come from the restore.
    engine.time.timeScale = 1;
    sdk.Watch();
    Frames(1);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.5f) << "closing puts back the scale saved at the request";
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
    // The reload has been requested but not yet answered in this frame.
    EXPECT_TRUE(manager.isLoadingIntersitialAd);
    EXPECT_THAT(InfosSince(before), ElementsAre("Intersitial ad opened", "loading intersitial ad", "intersitial ad closed"));
}

TEST_F(AdsInterstitial, TheFreezeHoldsTheTimeScaleAtZeroFromTheRequestUntilTheAdCloses) {
    AdmobAdManager& manager = Boot();
    engine.time.timeScale = 0.75f;
    manager.ShowAdmobInterstitialAd();
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0);

    // RunFor counts real time, which goes on while the time scale is 0. The wait reaches 1.9 s
    // here and 2.05 s after the next step, one check on each side of the 2 s freeze.
    RunFor(1.9);
    EXPECT_FALSE(sdk.Showing());
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0);
    RunFor(0.15);
    EXPECT_TRUE(Showing(AdKind::Interstitial));
    RunFor(3);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0);

    sdk.Close();
    Frames(1);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.75f);
}

TEST_F(AdsInterstitial, TheFreezeWithNoAdReadyStandsStillForTwoSecondsThenRestoresAndLoads) {
    // Set before Boot so that the start-up load fails as well and no ad is ready for the request.
    sdk.SetFill(AdKind::Interstitial, false);
    AdmobAdManager& manager = Boot();
    manager.wentToBackground = true;
    manager.ShowAdmobInterstitialAd();

    RunFor(1.9);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0);
    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    // Failed loads count too: one from start-up and one made when the freeze ends.
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
    EXPECT_EQ(Logged("loading intersitial ad"), 2);
    EXPECT_FALSE(manager.wentToBackground);
    EXPECT_FALSE(sdk.Showing());
}

TEST_F(AdsInterstitial, ARequestWhileOneIsLoadingStartsNoSecondLoad) {
    // Start-up is answered after 5 s and only then does the first load begin, so at 5.1 s that
    // load is still open.
    sdk.SetLatency(5);
    AdmobAdManager& manager = CreateManager([](AdmobAdManager& m) { m.showLoadingAdsPanel = false; });
    RunFor(5.1);
    ASSERT_TRUE(manager.isLoadingIntersitialAd);

    manager.ShowAdmobInterstitialAd();
    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    EXPECT_EQ(Logged("loading intersitial ad"), 1);
}

TEST_F(AdsInterstitial, AFailedShowRestoresReloadsAndLogsInOrder) {
    AdmobAdManager& manager = Boot([](AdmobAdManager& m) { m.showLoadingAdsPanel = false; });
    // Set after Boot, so the ad has loaded and only its showing fails.
    sdk.SetFailShow(AdKind::Interstitial, true);
    engine.time.timeScale = 0.25f;
    manager.ShowAdmobInterstitialAd();
    engine.time.timeScale = 1;
    // Taken after the request, so just the lines written while handling the failure are compared.
    size_t before = engine.log.lines().size();
    Frames(1);

    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.25f);
    EXPECT_EQ(Loads(AdKind::Interstitial), 2);
    EXPECT_THAT(InfosSince(before), ElementsAre("fail To load", "loading intersitial ad", "intersitial ad fail to load"));
}

TEST_F(AdsInterstitial, StopShowingAdsMakesTheRequestDoNothing) {
    AdmobAdManager& manager = Boot([](AdmobAdManager& m) { m.stopShowingAds = true; });
    // A marker that differs from the running scale of 1: a request that saved the scale would
    // overwrite it.
    manager.currentTimeScale = 0.5f;
    manager.ShowAdmobInterstitialAd();
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_FLOAT_EQ(manager.currentTimeScale, 0.5f);
    // No sequence is waiting either, so no freeze can start later.
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

// The manager's own freeze is never saved as the scale to put back: before
// that, a second request during the freeze, or while the frozen ad was on
// screen, left the game at time scale 0 for good.
struct OverlapCase {
    const char* name;
    double secondRequestAfter;  // real seconds after the first request
};

class AdsInterstitialOverlap : public AdsInterstitial, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(AdsInterstitialOverlap, ASecondRequestLeavesTheGameRunningOnceTheAdsAreDone) {
    AdmobAdManager& manager = Boot();
    manager.ShowAdmobInterstitialAd();
    RunFor(GetParam().secondRequestAfter);
    manager.ShowAdmobInterstitialAd();
    // In the first case this reaches 3 s, past the end of both freezes at 2 s and 2.5 s. In the
    // second the new request comes at 2.5 s, with the ad on screen since about 2 s, and this
    // reaches 5 s.
    RunFor(2.5);
    sdk.Close();
    // Leaves time for a freeze begun late to run out before the scale is checked.
    RunFor(3);

    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_FLOAT_EQ(manager.currentTimeScale, 1);
}

INSTANTIATE_TEST_SUITE_P(Requests, AdsInterstitialOverlap,
                         ::testing::Values(OverlapCase{"DuringTheFreeze", 0.5}, OverlapCase{"WhileTheAdIsOnScreen", 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
