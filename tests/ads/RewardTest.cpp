/*
 * Checks how a request for a rewarded ad ends: with the caller's callback, with nothing visible,
 * or with the NoNetPanel. A test passes a counting callback to the manager, has the simulated SDK
 * watch or close the ad, and runs a frame so that the events reach the manager. What both rewarded
 * kinds share runs through one parameterised fixture, while reloads, scheduled loads and the
 * choice between the kinds have tests of their own. The manager's delays follow scaled game time,
 * so RunGame measures them, and RunFor lets time pass even while the game is frozen.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

namespace brenko {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// A rewarded request operation and what its kind logs.
struct RewardedKind {
    AdKind kind;
    // Both show methods take the same callback type, which lets one test body call either.
    void (AdmobAdManager::*show)(AdmobAdManager::RewardCallback);
    const char* prefix;  // "Rewarded ad" or "Rewarded interstitial ad"
};

const RewardedKind kRewarded{AdKind::Rewarded, &AdmobAdManager::ShowRewardedVideoAd, "Rewarded ad"};
const RewardedKind kRewardedInterstitial{AdKind::RewardedInterstitial, &AdmobAdManager::ShowRewardedInterstitialAd,
                                         "Rewarded interstitial ad"};

std::string KindName(const ::testing::TestParamInfo<RewardedKind>& info) {
    return std::string(AdKindName(info.param.kind));
}

class AdsReward : public AdsFixture {
protected:
    // Captures the fixture and not a copy of the counter, so callbacks from separate requests add
    // up in one place.
    AdmobAdManager::RewardCallback Counted() {
        return [this] { ++calls; };
    }

    // Game time advanced by `seconds`, to within a frame.
    void RunGame(double seconds) {
        // Needs a time scale above zero, because at zero game time stands still and the loop has
        // no end. The small tolerance keeps rounding in the summed frame times from costing an
        // extra frame.
        const double until = engine.time.time + seconds;
        while (engine.time.time < until - 1e-9) engine.Frame(kFrame);
    }

    int calls = 0;
};

class AdsRewardedKind : public AdsReward, public ::testing::WithParamInterface<RewardedKind> {
protected:
    void Request(AdmobAdManager& manager) { (manager.*GetParam().show)(Counted()); }
    std::string Line(const std::string& rest) const { return GetParam().prefix + rest; }
};

// Reward and close both arrive in the frame after Watch. One frame short of half a second later
// the count is still 0, the next frame makes it 1, and three more seconds show that it stays
// there.
TEST_P(AdsRewardedKind, WatchedToTheEndCallsBackOnceHalfASecondOfGameTimeAfterTheReward) {
    AdmobAdManager& manager = Boot();
    Request(manager);
    ASSERT_TRUE(Showing(GetParam().kind));
    Frames(1);
    sdk.Watch();
    Frames(1);
    EXPECT_THAT(Infos(), Contains(Line(" rewarded the user. Type: Reward, amount: 10.")));
    EXPECT_THAT(Infos(), Contains(Line(" full screen content closed.")));

    RunGame(0.5 - kFrame);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    RunFor(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1) << "the first request of the run saved the running scale";
}

// Compared with a watched ad, the closed line is still logged and the time scale still restored,
// but there is no reward line.
TEST_P(AdsRewardedKind, ClosedBeforeTheRewardNeverCallsBack) {
    AdmobAdManager& manager = Boot();
    Request(manager);
    Frames(1);
    sdk.Close();
    RunFor(3);
    EXPECT_EQ(calls, 0);
    EXPECT_THAT(Infos(), Contains(Line(" full screen content closed.")));
    EXPECT_EQ(Logged(Line(" rewarded the user.")), 0);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
}

TEST_P(AdsRewardedKind, ARewardAtTimeScaleZeroWaitsForTheGameToRunAgain) {
    AdmobAdManager& manager = Boot();
    // Zero is then the scale that the manager restores at the close, so the game stays frozen
    // after the ad.
    engine.time.timeScale = 0;
    Request(manager);
    Frames(1);
    sdk.Watch();
    Frames(1);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0);
    // Five seconds pass without any game time, so the half-second wait makes no progress.
    RunFor(5);
    EXPECT_EQ(calls, 0);

    engine.time.timeScale = 1;
    RunGame(0.5 - kFrame);
    EXPECT_EQ(calls, 0);
    // Two frames carry the game from one frame before the half second to one frame past it.
    RunGame(2 * kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_P(AdsRewardedKind, AFailedShowRestoresTheTimeScaleLogsTheErrorAndNeverCallsBack) {
    AdmobAdManager& manager = Boot();
    // Set so that the check at the end can tell that it was cleared.
    manager.wentToBackground = true;
    sdk.SetFailShow(GetParam().kind, true);
    // The scale is 0.5 at the request and 1 when the failure is handled, so finding 0.5 afterwards
    // proves that the saved value was put back, not merely left alone.
    engine.time.timeScale = 0.5f;
    Request(manager);
    engine.time.timeScale = 1;
    RunFor(2);

    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(engine.time.timeScale, 0.5f);
    EXPECT_FALSE(manager.wentToBackground);
    EXPECT_THAT(Errors(), Contains(HasSubstr(Line(" failed to open full screen content with error : "))));
}

INSTANTIATE_TEST_SUITE_P(Both, AdsRewardedKind, ::testing::Values(kRewarded, kRewardedInterstitial), KindName);

// ---- rewarded ----------------------------------------------------------------------

TEST_F(AdsReward, ARewardedAdIsReloadedWhenClosedOrWhenItFailsToShow) {
    AdmobAdManager& manager = Boot();
    manager.ShowRewardedVideoAd(Counted());
    Frames(1);
    sdk.Watch();
    Frames(1);
    // The start-up load was the first, and the close has started the second. Its answer takes
    // another frame, so the next show has to wait for that.
    EXPECT_EQ(Loads(AdKind::Rewarded), 2);
    Frames(1);
    ASSERT_TRUE(sdk.CanShowAd(*manager._rewardedAd));

    sdk.SetFailShow(AdKind::Rewarded, true);
    manager.ShowRewardedVideoAd(Counted());
    Frames(1);
    EXPECT_EQ(Loads(AdKind::Rewarded), 3);
}

TEST_F(AdsReward, ARewardedRequestWithNoAdDoesNothingVisible) {
    sdk.SetFill(AdKind::Rewarded, false);
    AdmobAdManager& manager = Boot();
    manager.wentToBackground = true;
    // Taken just before the request, so that even one new line of any level would be noticed.
    size_t before = engine.log.lines().size();
    manager.ShowRewardedVideoAd(Counted());
    RunFor(3);

    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(sdk.Showing());
    EXPECT_FALSE(manager.NoNetPanel->activeSelf());
    EXPECT_EQ(Loads(AdKind::Rewarded), 1);
    EXPECT_EQ(engine.log.lines().size(), before);
    EXPECT_FALSE(manager.wentToBackground);
}

// ---- rewarded interstitial -------------------------------------------------------------

TEST_F(AdsReward, AUsedRewardedInterstitialStaysHeldAndIsNotReloadedByItsClose) {
    AdmobAdManager& manager = Boot();
    std::shared_ptr<FullScreenAd> ad = manager._rewardedInterstitialAd;
    manager.ShowRewardedInterstitialAd(Counted());
    Frames(1);
    // Showing the ad leaves the flag set; it is the close that clears it.
    EXPECT_TRUE(manager.isLoadedRewardedIntersitialAd);
    sdk.Watch();
    Frames(1);

    EXPECT_FALSE(manager.isLoadedRewardedIntersitialAd);
    // The used ad remains in the field, so a non-null pointer alone does not mean that an ad is
    // ready.
    EXPECT_EQ(manager._rewardedInterstitialAd, ad);
    RunFor(3);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 1);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdsReward, EachRequestWithNoRewardedInterstitialCountsAndSchedulesOneLoadASecondLater) {
    sdk.SetFill(AdKind::RewardedInterstitial, false);
    AdmobAdManager& manager = Boot();
    // Fill returns only after the start-up load has failed, so the manager holds no ad but its
    // next load will succeed.
    sdk.SetFill(AdKind::RewardedInterstitial, true);
    manager.wentToBackground = true;

    // The requests fall at 0, 0.2 and 0.4 s and schedule loads for 1, 1.2 and 1.4 s. The loop ends
    // at about 0.6 s, before any of them is due, so the one load counted is the start-up load.
    for (int i = 0; i < 3; ++i) {
        manager.ShowRewardedInterstitialAd(Counted());
        RunGame(0.2);
    }
    EXPECT_EQ(manager.retryAttemptRewarded, 3);
    EXPECT_FALSE(manager.wentToBackground);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 1);

    RunGame(0.4 + kFrame);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 2) << "the first scheduled load, 1 s after the first request";
    // Runs to about 2 s, past the loads due at 1.2 and 1.4 s.
    RunGame(1);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 2) << "the later ones find the new ad showable";
    EXPECT_EQ(Logged("Loading the rewarded interstitial ad."), 2);
    // A request made without an ad is not kept: the ad that arrives later does not call it back.
    EXPECT_EQ(calls, 0);

    manager.ShowRewardedInterstitialAd(Counted());
    EXPECT_TRUE(Showing(AdKind::RewardedInterstitial));
}

TEST_F(AdsReward, ScheduledRewardedInterstitialLoadsFollowGameTime) {
    sdk.SetFill(AdKind::RewardedInterstitial, false);
    AdmobAdManager& manager = Boot();
    engine.time.timeScale = 0;
    manager.ShowRewardedInterstitialAd(Counted());
    // The load is due after one second of game time, and at scale zero these three seconds bring
    // it no nearer.
    RunFor(3);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 1);
    engine.time.timeScale = 1;
    RunGame(1 + kFrame);
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 2);
}

// ---- the choice between the two kinds ------------------------------------------------------

struct ChoiceCase {
    const char* name;
    bool rewardedReady;
    bool rewardedInterstitialReady;
    // Empty when neither ad can be shown and the panel is expected instead.
    std::optional<AdKind> shown;
};

class AdsRewardChoice : public AdsReward, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AdsRewardChoice, ShowsTheRewardedAdFirstThenTheRewardedInterstitialElseTheNoNetPanel) {
    const ChoiceCase& c = GetParam();
    sdk.SetFill(AdKind::Rewarded, c.rewardedReady);
    sdk.SetFill(AdKind::RewardedInterstitial, c.rewardedInterstitialReady);
    AdmobAdManager& manager = Boot();
    // Includes the start-up loads that failed, so only a load caused by the request can change the
    // sum.
    const int loads = Loads(AdKind::Rewarded) + Loads(AdKind::RewardedInterstitial);

    manager.Show_RewardedVideoAd_RewardedIntersitialAd(Counted());
    if (c.shown) {
        EXPECT_TRUE(Showing(*c.shown));
        EXPECT_FALSE(manager.NoNetPanel->activeSelf());
        Frames(1);
        sdk.Watch();
        // Long enough for the half-second delay before the callback.
        RunFor(1);
        EXPECT_EQ(calls, 1);
    } else {
        EXPECT_FALSE(sdk.Showing());
        EXPECT_TRUE(manager.NoNetPanel->activeSelf());
        // The panel stays up for two seconds of game time: it is still visible one frame before
        // the end and gone on the next.
        RunGame(2 - kFrame);
        EXPECT_TRUE(manager.NoNetPanel->activeSelf());
        Frames(1);
        EXPECT_FALSE(manager.NoNetPanel->activeSelf());
        RunFor(3);
        EXPECT_EQ(calls, 0);
        // A direct request for a rewarded interstitial would have scheduled a load after a second;
        // this path starts none.
        EXPECT_EQ(Loads(AdKind::Rewarded) + Loads(AdKind::RewardedInterstitial), loads) << "a load was started";
    }
    if (c.rewardedReady && c.rewardedInterstitialReady) {
        EXPECT_TRUE(sdk.CanShowAd(*manager._rewardedInterstitialAd)) << "the rewarded interstitial stays for later";
    }
}

INSTANTIATE_TEST_SUITE_P(Readiness, AdsRewardChoice,
                         ::testing::Values(ChoiceCase{"Both", true, true, AdKind::Rewarded},
                                           ChoiceCase{"RewardedOnly", true, false, AdKind::Rewarded},
                                           ChoiceCase{"RewardedInterstitialOnly", false, true,
                                                      AdKind::RewardedInterstitial},
                                           ChoiceCase{"Neither", false, false, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsReward, AUsedRewardedInterstitialIsNotShownAgainByTheChoice) {
    sdk.SetFill(AdKind::Rewarded, false);
    AdmobAdManager& manager = Boot();
    manager.ShowRewardedInterstitialAd(Counted());
    Frames(1);
    sdk.Close();
    Frames(1);

    // The manager still holds the used ad, so the choice must depend on whether an ad can be
    // shown, not on whether one is held.
    manager.Show_RewardedVideoAd_RewardedIntersitialAd(Counted());
    EXPECT_FALSE(sdk.Showing());
    EXPECT_TRUE(manager.NoNetPanel->activeSelf());
}

TEST_F(AdsReward, OverlappingNoNetPanelsEachHideThePanelAtTheirOwnEnd) {
    sdk.SetFill(AdKind::Rewarded, false);
    sdk.SetFill(AdKind::RewardedInterstitial, false);
    AdmobAdManager& manager = Boot();
    manager.Show_RewardedVideoAd_RewardedIntersitialAd(Counted());
    // The first panel's time ends at 2 s and the second's at 3 s. The check just after 2 s finds
    // the panel hidden, although the second request is only a second old.
    RunGame(1);
    manager.Show_RewardedVideoAd_RewardedIntersitialAd(Counted());
    RunGame(1 + kFrame);
    EXPECT_FALSE(manager.NoNetPanel->activeSelf());
}

}  // namespace
}  // namespace brenko
