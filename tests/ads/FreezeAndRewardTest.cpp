#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "ads/AdsFixture.h"
#include "app/runner/FreezeWatchdog.h"

namespace brenko {
namespace {

// A rewarded request made during the manager's own 2 s loading freeze. No
// request saves the freeze's 0 as the scale to put back: each keeps the 1
// that the interstitial request saved. So the request's first restore (the
// rewarded interstitial's impression, a reward, a close, or the no-ad path)
// ends the freeze early, and no restore can leave the game at 0 for good,
// which is what saving the 0 did.
enum class Request { RewardedInterstitial, Rewarded, Either };
enum class Hand { Watch, Close };

struct RewardDuringFreezeCase {
    const char* name;
    Request request;
    bool rewardedFill;      // both rewarded kinds
    bool interstitialFill;  // the interstitial the freeze waits to show
    Hand hand;              // on the rewarded ad, 1 s after the request
    bool runningRightAfter; // the time scale two frames after the request
    bool rewarded;
};
void PrintTo(const RewardDuringFreezeCase& c, std::ostream* out) { *out << c.name; }


class AdsRewardDuringFreeze : public AdsFixture, public ::testing::WithParamInterface<RewardDuringFreezeCase> {
protected:
    void Request(AdmobAdManager& manager, const RewardDuringFreezeCase& c) {
        auto reward = [this] { ++rewards; };
        switch (c.request) {
            case Request::RewardedInterstitial:
                manager.ShowRewardedInterstitialAd(reward);
                return;
            case Request::Rewarded:
                manager.ShowRewardedVideoAd(reward);
                return;
            case Request::Either:
                manager.Show_RewardedVideoAd_RewardedIntersitialAd(reward);
                return;
        }
    }

    // One frame, shown to the watchdog; true while it holds.
    bool Frame() {
        engine.Frame(kFrame);
        const bool frozen = watchdog
                                .AfterFrame(engine.time.realtimeSinceStartup, kFrame, engine.time.timeScale,
                                            sdk.Showing().has_value())
                                .has_value();
        return !frozen;
    }

    FreezeWatchdog watchdog;
    int rewards = 0;
};

TEST_P(AdsRewardDuringFreeze, TheFreezeEndsAndTheGameNeverStaysFrozen) {
    const RewardDuringFreezeCase& c = GetParam();
    sdk.SetFill(AdKind::Rewarded, c.rewardedFill);
    sdk.SetFill(AdKind::RewardedInterstitial, c.rewardedFill);
    sdk.SetFill(AdKind::Interstitial, c.interstitialFill);
    AdmobAdManager& manager = Boot();
    ASSERT_FLOAT_EQ(engine.time.timeScale, 1);

    manager.ShowAdmobInterstitialAd();
    ASSERT_FLOAT_EQ(engine.time.timeScale, 0);
    RunFor(0.5);
    Request(manager, c);
    EXPECT_FLOAT_EQ(manager.currentTimeScale, 1) << "the freeze's 0 is never saved";
    Frames(2);
    EXPECT_FLOAT_EQ(engine.time.timeScale, c.runningRightAfter ? 1 : 0);

    // The player's hand on the rewarded ad after 1 s; from 4 s on, the
    // player closes whatever is still on screen (the interstitial).
    bool neverFrozen = true;
    for (double t = 0; t < 12; t += kFrame) {
        if (t >= 1 && t < 1 + kFrame) (c.hand == Hand::Watch) ? sdk.Watch() : sdk.Close();
        if (t >= 4) sdk.Close();
        neverFrozen = Frame() && neverFrozen;
    }
    EXPECT_TRUE(neverFrozen) << "the time scale stayed 0 past 2 s with no ad on screen";
    EXPECT_FALSE(sdk.Showing());
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_FLOAT_EQ(manager.currentTimeScale, 1);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdsRewardDuringFreeze,
    ::testing::Values(
        // The impression restores at once: the freeze ends early.
        RewardDuringFreezeCase{"RewardedInterstitialWatched", Request::RewardedInterstitial, true, true, Hand::Watch, true, true},
        RewardDuringFreezeCase{"RewardedInterstitialClosed", Request::RewardedInterstitial, true, true, Hand::Close, true, false},
        RewardDuringFreezeCase{"RewardedInterstitialNoInterstitial", Request::RewardedInterstitial, true, false, Hand::Watch, true, true},
        // The rewarded ad holds the game while on screen; reward or close ends it.
        RewardDuringFreezeCase{"RewardedWatched", Request::Rewarded, true, true, Hand::Watch, false, true},
        RewardDuringFreezeCase{"RewardedClosed", Request::Rewarded, true, true, Hand::Close, false, false},
        RewardDuringFreezeCase{"EitherWatched", Request::Either, true, true, Hand::Watch, false, true},
        // No rewarded ad: its no-ad path restores at once, the choice's panel does not.
        RewardDuringFreezeCase{"RewardedInterstitialNoneReady", Request::RewardedInterstitial, false, true, Hand::Watch, true, false},
        RewardDuringFreezeCase{"RewardedNoneReady", Request::Rewarded, false, true, Hand::Watch, true, false},
        RewardDuringFreezeCase{"EitherNoneReady", Request::Either, false, false, Hand::Watch, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
