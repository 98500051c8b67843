/*
 * Checks how a simulated ads SDK loads and shows full-screen ads, and what its fill and
 * failed-show switches change, with time under the tests' control. Answers and events do not run
 * inside the call that causes them: they arrive when a later frame advances the SDK and drains the
 * queue, so a test acts, runs frames and then compares what was recorded. Which ad is on screen,
 * by contrast, changes at the call itself. The show tests load an ad with recording handlers, show
 * it, end it as the player would, and compare one shared list that keeps the order of events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DeterministicSdkFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The kinds that go through a show. The banner is missing here because it is loaded through an
// object of its own, and is added in kAllKinds for the fill tests.
constexpr AdKind kFullScreenKinds[] = {AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded,
                                       AdKind::RewardedInterstitial};
constexpr AdKind kAllKinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::AppOpen, AdKind::Rewarded,
                                AdKind::RewardedInterstitial};

// Names each instance after its kind, so a failure reads "rewarded" instead of an index.
// GoogleTest needs these names to be unique within a suite and made of letters, digits and
// underscores.
std::string KindName(const ::testing::TestParamInfo<AdKind>& info) { return std::string(AdKindName(info.param)); }

// ---- Loads ----------------------------------------------------------------

using Loads = DeterministicSdkFixture;

TEST_F(Loads, EachLoaderAnswersWithAShowableAdOfItsKindAndUnit) {
    for (const auto& loader : kFullScreenLoaders) {
        SCOPED_TRACE(AdKindName(loader.kind));
        std::shared_ptr<FullScreenAd> loaded;
        std::optional<AdError> error;
        (sdk_.*loader.load)("unit-7", {}, [&](auto ad, auto loadError) {
            loaded = ad;
            error = loadError;
        });
        // The callback holds references to the two locals above, so the frame that runs it has to
        // come while they are in scope.
        Frame();

        ASSERT_NE(loaded, nullptr);
        EXPECT_FALSE(error.has_value());
        EXPECT_EQ(loaded->Kind(), loader.kind);
        EXPECT_EQ(loaded->AdUnitId(), "unit-7");
        EXPECT_TRUE(sdk_.CanShowAd(*loaded));
    }
}

// Both ads are loaded from the same ad unit, so a difference in the text has to come from the ad
// itself and not from the unit id.
TEST_F(Loads, EachLoadedAdHasResponseInfoOfItsOwn) {
    const auto first = LoadAd(AdKind::Interstitial);
    const auto second = LoadAd(AdKind::Interstitial);

    const auto firstInfo = sdk_.GetResponseInfo(*first);
    const auto secondInfo = sdk_.GetResponseInfo(*second);

    ASSERT_TRUE(firstInfo.has_value());
    ASSERT_TRUE(secondInfo.has_value());
    EXPECT_NE(firstInfo->ToString(), secondInfo->ToString());
}

// No frame runs here, so the counts have to rise at the call, before an answer exists; that is
// also why null callbacks do. Two banners are made but one is loaded, and the count of 1 shows
// that NewBanner does not count as a load.
TEST_F(Loads, AreCountedPerKindWhenAskedForWhetherTheyFillOrNot) {
    sdk_.SetFill(AdKind::Rewarded, false);
    sdk_.LoadInterstitialAd("unit", {}, nullptr);
    sdk_.LoadInterstitialAd("unit", {}, nullptr);
    sdk_.LoadRewardedAd("unit", {}, nullptr);
    const auto banner = sdk_.NewBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
    sdk_.NewBanner("unit", AdSize::Banner(), AdPosition::TopRight);
    sdk_.LoadBanner(banner, {});

    EXPECT_EQ(sdk_.LoadCount(AdKind::Interstitial), 2);
    EXPECT_EQ(sdk_.LoadCount(AdKind::Rewarded), 1);
    EXPECT_EQ(sdk_.LoadCount(AdKind::Banner), 1);
    EXPECT_EQ(sdk_.LoadCount(AdKind::AppOpen), 0);
    EXPECT_EQ(sdk_.LoadCount(AdKind::RewardedInterstitial), 0);
}

class FillSwitch : public DeterministicSdkFixture, public ::testing::WithParamInterface<AdKind> {
protected:
    // Loads one ad of every kind and tells, per kind, whether it filled.
    std::vector<bool> LoadEveryKind() {
        // Starts as false, so a kind whose answer never comes reads as not filled.
        std::vector<bool> filled(kAdKindCount, false);
        std::vector<std::string> errors;
        for (const auto& loader : kFullScreenLoaders) {
            (sdk_.*loader.load)("unit", {}, [&, kind = loader.kind](auto ad, auto error) {
                filled[AdKindIndex(kind)] = ad != nullptr && !error;
                if (error) errors.push_back(error->ToString());
            });
        }
        const auto banner = sdk_.NewBanner("unit", AdSize::Banner(), AdPosition::TopLeft);
        // The banner reports through handlers on the object, not a load callback, so they are set
        // before LoadBanner asks for the ad.
        banner->onLoaded = [&] { filled[AdKindIndex(AdKind::Banner)] = true; };
        banner->onLoadFailed = [&](const AdError& error) { errors.push_back(error.ToString()); };
        sdk_.LoadBanner(banner, {});
        Frame();
        sdk_.Destroy(*banner);
        // With every kind filling the list is empty and this checks nothing; with one kind off it
        // holds that kind's error.
        for (const auto& text : errors) EXPECT_EQ(text, "No fill.");
        return filled;
    }
};

// With Rewarded off, for example, the first round expects false at Rewarded's index and true at
// the other four. The second round shows that the switch leaves nothing behind.
TEST_P(FillSwitch, OffFailsTheLoadsOfThatKindOnlyUntilSwitchedOn) {
    const AdKind off = GetParam();
    sdk_.SetFill(off, false);

    const auto filled = LoadEveryKind();
    for (AdKind kind : kAllKinds) {
        EXPECT_EQ(filled[AdKindIndex(kind)], kind != off) << AdKindName(kind);
    }

    sdk_.SetFill(off, true);
    EXPECT_THAT(LoadEveryKind(), ::testing::Each(true));
}

INSTANTIATE_TEST_SUITE_P(Kinds, FillSwitch, ::testing::ValuesIn(kAllKinds), KindName);

// ---- Shows ----------------------------------------------------------------

// Records every event of the ads it is given, and the rewards, in order.
class Shows : public DeterministicSdkFixture {
protected:
    // Loading runs one frame, so now_ has moved on by a sixtieth of a second when this returns.
    // The handlers copy the name, since they outlive this call, and write to the fixture's list,
    // so events of several ads interleave there in the order they ran.
    std::shared_ptr<FullScreenAd> RecordedAd(AdKind kind) {
        auto ad = LoadAd(kind);
        const std::string name(AdKindName(kind));
        ad->onOpened = [this, name] { events_.push_back(name + " opened"); };
        ad->onImpressionRecorded = [this, name] { events_.push_back(name + " impression"); };
        ad->onPaid = [this, name](const AdValue&) { events_.push_back(name + " paid"); };
        ad->onClicked = [this, name] { events_.push_back(name + " clicked"); };
        ad->onClosed = [this, name] { events_.push_back(name + " closed"); };
        ad->onFailedToShow = [this, name](const AdError& error) {
            EXPECT_FALSE(error.ToString().empty());
            events_.push_back(name + " failed");
        };
        return ad;
    }

    // Shows as the game does: rewarded kinds with a reward handler.
    void ShowAd(const std::shared_ptr<FullScreenAd>& ad) {
        if (!IsRewardedKind(ad->Kind())) {
            sdk_.Show(ad);
            return;
        }
        sdk_.ShowRewarded(ad, [this](const Reward& reward) {
            EXPECT_GT(reward.amount, 0.0);
            events_.push_back("reward");
        });
    }

    std::vector<std::string> events_;
};

// One way to play an ad through and the full list of events expected from it, none missing and
// none extra.
struct ShowCase {
    AdKind kind;
    bool watched;           // Watch, or else Close
    bool frameBeforeEnding;  // the player ends the ad in a later frame than the show
    std::vector<std::string> events;
};

class ShowEvents : public Shows, public ::testing::WithParamInterface<ShowCase> {};

// Neither the show nor the ending may call a handler directly, so the list is compared before and
// after each call. For a rewarded ad ended a frame later, it holds three events before Watch,
// still three right after it, and five once the frames have run.
TEST_P(ShowEvents, ComeInTheOrderOfAPlayedAd) {
    const ShowCase& show = GetParam();
    const auto ad = RecordedAd(show.kind);

    ShowAd(ad);
    EXPECT_THAT(events_, IsEmpty());
    if (show.frameBeforeEnding) Frame();
    const auto beforeEnding = events_.size();
    EXPECT_TRUE(show.watched ? sdk_.Watch() : sdk_.Close());
    EXPECT_EQ(events_.size(), beforeEnding);
    // The second frame would bring out an event that came late or twice.
    Frames(2);

    EXPECT_THAT(events_, ElementsAreArray(show.events));
}

// The interstitial is watched to its end and still expects neither "paid" nor "reward". Cases
// without a frame before the ending expect the opening events first all the same, although the ad
// has already ended when they are delivered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShowEvents,
    ::testing::Values(
        ShowCase{AdKind::Rewarded, true, true,
                 {"rewarded opened", "rewarded impression", "rewarded paid", "reward", "rewarded closed"}},
        ShowCase{AdKind::Rewarded, false, true,
                 {"rewarded opened", "rewarded impression", "rewarded paid", "rewarded closed"}},
        ShowCase{AdKind::RewardedInterstitial, true, false,
                 {"rewardedinterstitial opened", "rewardedinterstitial impression", "rewardedinterstitial paid",
                  "reward", "rewardedinterstitial closed"}},
        ShowCase{AdKind::RewardedInterstitial, false, false,
                 {"rewardedinterstitial opened", "rewardedinterstitial impression", "rewardedinterstitial paid",
                  "rewardedinterstitial closed"}},
        ShowCase{AdKind::Interstitial, true, true,
                 {"interstitial opened", "interstitial impression", "interstitial closed"}},
        ShowCase{AdKind::AppOpen, false, false, {"appopen opened", "appopen impression", "appopen closed"}}),
    [](const auto& info) {
        const ShowCase& show = info.param;
        return std::string(AdKindName(show.kind)) + (show.watched ? "Watched" : "Closed") +
               (show.frameBeforeEnding ? "Later" : "AtOnce");
    });

// The extra frame before the show sets its time apart from the load's, so sinceRealSeconds has to
// be the time of the show. Thirty frames later, half a second, it must not have moved. Close
// clears the screen at once, with no frame in between.
TEST_F(Shows, TheAdStaysOnScreenFromTheShowUntilThePlayerEndsIt) {
    const auto ad = RecordedAd(AdKind::Rewarded);
    Frame();
    const double shownAt = now_;

    ShowAd(ad);
    Frames(30);

    const auto showing = sdk_.Showing();
    ASSERT_TRUE(showing.has_value());
    EXPECT_EQ(showing->kind, AdKind::Rewarded);
    EXPECT_DOUBLE_EQ(showing->sinceRealSeconds, shownAt);
    sdk_.Close();
    EXPECT_FALSE(sdk_.Showing().has_value());
}

TEST_F(Shows, AShownAdCannotBeShownAgain) {
    const auto ad = RecordedAd(AdKind::Interstitial);
    ASSERT_TRUE(sdk_.CanShowAd(*ad));

    ShowAd(ad);
    // The ad is used up by the show call itself, before a frame has delivered any event.
    EXPECT_FALSE(sdk_.CanShowAd(*ad));
    sdk_.Watch();
    Frame();
    // Drops the first show's events, so that the list below holds the second attempt alone.
    events_.clear();
    ShowAd(ad);
    Frames(2);

    EXPECT_THAT(events_, ElementsAre("interstitial failed"));
    EXPECT_FALSE(sdk_.Showing().has_value());
}

// The test still holds the ad after Destroy, and its handlers still work: the refused show is
// reported through onFailedToShow.
TEST_F(Shows, ADestroyedAdHasNoResponseInfoAndFailsToShow) {
    const auto ad = RecordedAd(AdKind::Rewarded);

    sdk_.Destroy(*ad);
    ShowAd(ad);
    Frames(2);

    EXPECT_FALSE(sdk_.CanShowAd(*ad));
    EXPECT_FALSE(sdk_.GetResponseInfo(*ad).has_value());
    EXPECT_THAT(events_, ElementsAre("rewarded failed"));
    EXPECT_FALSE(sdk_.Showing().has_value());
}

// Both ads are loaded before either is shown, so the refusal comes from the occupied screen. It
// goes to the second ad's handler and leaves the first ad showing.
TEST_F(Shows, ASecondAdFailsToShowWhileOneIsOnScreen) {
    const auto first = RecordedAd(AdKind::Interstitial);
    const auto second = RecordedAd(AdKind::Rewarded);

    ShowAd(first);
    ShowAd(second);
    Frames(2);

    EXPECT_THAT(events_, ElementsAre("interstitial opened", "interstitial impression", "rewarded failed"));
    EXPECT_EQ(sdk_.Showing()->kind, AdKind::Interstitial);
    EXPECT_FALSE(sdk_.CanShowAd(*second));
}

// Destroy neither takes the ad off the screen nor silences it. Code waiting for onClosed to resume
// the game can rely on it here.
TEST_F(Shows, AnAdDestroyedOnScreenStillEndsWithClosed) {
    const auto ad = RecordedAd(AdKind::Interstitial);
    ShowAd(ad);
    Frame();
    events_.clear();

    sdk_.Destroy(*ad);
    sdk_.Close();
    Frame();

    EXPECT_THAT(events_, ElementsAre("interstitial closed"));
}

TEST_F(Shows, AClickOnTheAdOnScreenIsReported) {
    const auto ad = RecordedAd(AdKind::Rewarded);
    ShowAd(ad);
    Frame();
    events_.clear();

    EXPECT_TRUE(sdk_.Click());
    Frame();

    EXPECT_THAT(events_, ElementsAre("rewarded clicked"));
}

TEST_F(Shows, ThePlayerHasNothingToEndOrClickWithNoAdOnScreen) {
    // An ad is loaded but not shown, so the calls below are refused for want of a show, not for
    // want of an ad.
    RecordedAd(AdKind::Rewarded);

    EXPECT_FALSE(sdk_.Watch());
    EXPECT_FALSE(sdk_.Close());
    EXPECT_FALSE(sdk_.Click());
    EXPECT_EQ(sdk_.TapClose(), SimulatedAdsSdk::Ending::None);
    Frames(2);

    EXPECT_THAT(events_, IsEmpty());
}

// A tap after some seconds on screen and what it should lead to. The ending and the pay are
// separate, since an app-open ad can be watched to its end without a reward.
struct TapCase {
    const char* name;
    AdKind kind;
    double secondsOnScreen;  // real time from the show to the tap
    double remainingSeconds;
    SimulatedAdsSdk::Ending ending;
    bool paid;
};

class CloseTap : public Shows, public ::testing::WithParamInterface<TapCase> {};

// The SDK counts the ad's real seconds down and answers the player's tap on
// the close control: watched (paid, for a rewarded kind) once they have run
// out, closed before.
TEST_P(CloseTap, WatchesOnceTheAdHasPlayedItsLengthAndClosesBefore) {
    const TapCase& tap = GetParam();
    ShowAd(RecordedAd(tap.kind));
    Frame();
    // Jumps the clock instead of running frames, measured from the show so that the time spent
    // loading does not count. A tap at 4.5 seconds leaves 0.5, so the ad is 5 seconds long; at 8
    // seconds the rest is 0, not -3.
    now_ = sdk_.Showing()->sinceRealSeconds + tap.secondsOnScreen;
    sdk_.Advance(now_);

    EXPECT_NEAR(sdk_.Showing()->remainingSeconds, tap.remainingSeconds, 1e-9);
    EXPECT_EQ(sdk_.TapClose(), tap.ending);
    Frames(2);

    EXPECT_FALSE(sdk_.Showing().has_value());
    EXPECT_EQ(std::count(events_.begin(), events_.end(), "reward"), tap.paid ? 1 : 0);
    EXPECT_EQ(events_.back(), std::string(AdKindName(tap.kind)) + " closed");
}

// The tap at exactly kAdSeconds is the boundary and counts as watched.
INSTANTIATE_TEST_SUITE_P(
    Taps, CloseTap,
    ::testing::Values(TapCase{"RewardedEarly", AdKind::Rewarded, 4.5, 0.5, SimulatedAdsSdk::Ending::Closed, false},
                      TapCase{"RewardedAtItsLength", AdKind::Rewarded, SimulatedAdsSdk::kAdSeconds, 0,
                              SimulatedAdsSdk::Ending::Watched, true},
                      TapCase{"RewardedInterstitialLate", AdKind::RewardedInterstitial, 8, 0,
                              SimulatedAdsSdk::Ending::Watched, true},
                      TapCase{"InterstitialEarly", AdKind::Interstitial, 1, 4, SimulatedAdsSdk::Ending::Closed, false},
                      TapCase{"AppOpenWatched", AdKind::AppOpen, 6, 0, SimulatedAdsSdk::Ending::Watched, false}),
    [](const auto& info) { return std::string(info.param.name); });

class FailShowSwitch : public Shows, public ::testing::WithParamInterface<AdKind> {};

TEST_P(FailShowSwitch, OnFailsTheShowsOfThatKindOnlyUntilSwitchedOff) {
    const AdKind failing = GetParam();
    // Any kind but the failing one will do, so Rewarded serves unless it is the one under test.
    const AdKind other = failing == AdKind::Rewarded ? AdKind::Interstitial : AdKind::Rewarded;
    const std::string failingName(AdKindName(failing));
    sdk_.SetFailShow(failing, true);

    // The ad still loads with the switch on; it is the show that fails.
    ShowAd(RecordedAd(failing));
    Frame();
    EXPECT_THAT(events_, ElementsAre(failingName + " failed"));
    EXPECT_FALSE(sdk_.Showing().has_value());

    ShowAd(RecordedAd(other));
    Frame();
    EXPECT_EQ(sdk_.Showing()->kind, other);
    // The screen has to be free again, or the last show would fail because of this ad and not
    // because of the switch.
    sdk_.Close();

    sdk_.SetFailShow(failing, false);
    const auto next = RecordedAd(failing);
    // Cleared after the load, because the frame that loads the ad also delivers the other ad's
    // closed event, which would otherwise come first in the list.
    events_.clear();
    ShowAd(next);
    Frame();
    EXPECT_EQ(events_.front(), failingName + " opened");
}

INSTANTIATE_TEST_SUITE_P(Kinds, FailShowSwitch, ::testing::ValuesIn(kFullScreenKinds), KindName);

}  // namespace
}  // namespace brenko
