/*
 * Shows an ad on the simulated SDK, lets a chosen time pass, clicks on or beside the close
 * control, and checks whether the ad went away and whether the reward callback ran. Each CloseCase
 * describes one such click. Time moves only as the test sets it, so the countdown does not depend
 * on the machine's speed.
 */
#include <gtest/gtest.h>

#include "ads_sdk/DeterministicSdkFixture.h"
#include "frontend/AdsView.h"

namespace brenko {

namespace {

constexpr SDL_Point kWindow{1280, 720};

struct CloseCase {
    const char* name;
    AdKind kind;
    double secondsOnScreen;
    bool onTheCloseControl;
    bool closed;
    bool paid;
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test beside the fixture's.
class AdsOverlayTest : public DeterministicSdkFixture, public ::testing::WithParamInterface<CloseCase> {};

// The player's click on the overlay: the close control closes the ad; a
// rewarded kind pays only once its countdown has run out.
TEST_P(AdsOverlayTest, TheCloseControlClosesAndOnlyAWatchedRewardedAdPays) {
    const CloseCase& c = GetParam();
    std::shared_ptr<FullScreenAd> ad = LoadAd(c.kind);
    int rewards = 0;
    if (IsRewardedKind(c.kind)) sdk_.ShowRewarded(ad, [&](const Reward&) { ++rewards; });
    else sdk_.Show(ad);
    Frame();
    ASSERT_TRUE(AdsView::Covers(sdk_));
    // Counted from the moment the ad came up, so the frame already run does not shift the case's
    // seconds.
    now_ = sdk_.Showing()->sinceRealSeconds + c.secondsOnScreen;
    sdk_.Advance(now_);

    SDL_FRect close = AdsView::CloseControl(kWindow);
    // A click beside the control goes to the middle of the 1280x720 window.
    SDL_FPoint at = c.onTheCloseControl ? SDL_FPoint{close.x + close.w / 2, close.y + close.h / 2} : SDL_FPoint{640, 360};
    AdsView::Click(sdk_, at, kWindow);
    Frames(2);
    EXPECT_EQ(!sdk_.Showing().has_value(), c.closed);
    // The callback counts its calls, so a reward paid twice fails too.
    EXPECT_EQ(rewards, c.paid ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, AdsOverlayTest,
    ::testing::Values(CloseCase{"RewardedClosedEarly", AdKind::Rewarded, 2, true, true, false},
                      CloseCase{"RewardedWatched", AdKind::Rewarded, SimulatedAdsSdk::kAdSeconds, true, true, true},
                      CloseCase{"RewardedInterstitialWatched", AdKind::RewardedInterstitial, 6, true, true, true},
                      CloseCase{"InterstitialClosedEarly", AdKind::Interstitial, 1, true, true, false},
                      CloseCase{"ClickBesideTheControl", AdKind::Rewarded, 9, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace brenko
