/*
 * Checks when the ads manager loads its four full-screen kinds, what holds a load back and which
 * ad it ends up holding. A table of member pointers describes each kind, so one test body can read
 * the held ad, the unit id and the loader of several kinds. The simulated SDK counts the requests
 * and answers them in later frames, so a test sets fill or latency first, starts a manager, runs
 * frames and then reads counts, fields and log lines. Settings that must be in place for the
 * start-up loads go into the callback passed when the manager is made.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Contains;

// What the manager keeps for each full-screen kind.
struct FullScreenKind {
    AdKind kind;
    // Names the manager's field, not one particular ad, so manager.*kind.held gives whatever is
    // held at that moment, and null while nothing is.
    std::shared_ptr<FullScreenAd> AdmobAdManager::*held;
    std::string AdmobAdManager::*id;
    // The id that takes over when the designer's is empty or test ads are on.
    const char* sampleId;
    void (AdmobAdManager::*load)();
};

constexpr FullScreenKind kInterstitial{AdKind::Interstitial, &AdmobAdManager::_interstitialAd,
                                       &AdmobAdManager::interstitialAdID, "ca-app-pub-3940256099942544/1033173712",
                                       &AdmobAdManager::LoadInterstitialAd};
constexpr FullScreenKind kAppOpen{AdKind::AppOpen, &AdmobAdManager::appOpenAd, &AdmobAdManager::appOpenAdID,
                                  "ca-app-pub-3940256099942544/9257395921", &AdmobAdManager::LoadAppOpenAd};
constexpr FullScreenKind kRewarded{AdKind::Rewarded, &AdmobAdManager::_rewardedAd, &AdmobAdManager::rewardedVideoID,
                                   "ca-app-pub-3940256099942544/5224354917", &AdmobAdManager::LoadRewardedAd};
constexpr FullScreenKind kRewardedInterstitial{
    AdKind::RewardedInterstitial, &AdmobAdManager::_rewardedInterstitialAd, &AdmobAdManager::RewardeInterstitialAdID,
    "ca-app-pub-3940256099942544/5354046379", &AdmobAdManager::LoadRewardedInterstitialAd};

constexpr std::array<FullScreenKind, 4> kFullScreenKinds{kInterstitial, kAppOpen, kRewarded, kRewardedInterstitial};

// Fits only suites whose parameter is the row itself. Suites that wrap the row in a struct or a
// tuple bring their own lambda.
std::string KindName(const ::testing::TestParamInfo<FullScreenKind>& info) {
    return std::string(AdKindName(info.param.kind));
}

using AdsLoading = AdsFixture;

// Start-up is spread over frames: creation requests nothing, the first frame initialises and
// requests each kind once, and the second delivers the ads.
TEST_F(AdsLoading, StartUpClaimsTheInstanceSurvivesLoadsAndLoadsEveryKindOnceInitialised) {
    AdmobAdManager& manager = CreateManager();
    EXPECT_EQ(AdmobAdManager::instance, &manager);
    EXPECT_TRUE(manager.gameObject()->survivesLoads());
    for (const auto& kind : kFullScreenKinds) EXPECT_EQ(Loads(kind.kind), 0);

    Frames(1);
    // ElementsAre fixes the order and the full set, so one more info line in this frame would fail
    // the test. The app-open request adds no line.
    EXPECT_THAT(Infos(), ElementsAre("startInit", "loading intersitial ad", "Loading the rewarded interstitial ad.",
                                     "Loading the rewarded ad."));
    for (const auto& kind : kFullScreenKinds) EXPECT_EQ(Loads(kind.kind), 1) << AdKindName(kind.kind);

    Frames(1);
    // An ASSERT, because the response lookups below dereference three of these pointers.
    for (const auto& kind : kFullScreenKinds) ASSERT_NE(manager.*kind.held, nullptr) << AdKindName(kind.kind);
    // The interstitial flag stays set after its ad has arrived. The rewarded interstitial instead
    // clears its loading flag and sets a separate loaded flag.
    EXPECT_TRUE(manager.isLoadingIntersitialAd);
    EXPECT_TRUE(manager.isLoadedRewardedIntersitialAd);
    EXPECT_FALSE(manager.isLoadingRewardedINtersitialAd);
    // Needs a live ad: the lookup comes back empty for a destroyed one, which later tests use to
    // detect destruction.
    auto response = [&](const std::shared_ptr<FullScreenAd>& ad) { return sdk.GetResponseInfo(*ad)->ToString(); };
    EXPECT_THAT(Infos(), Contains("Interstitial ad loaded with response : " + response(manager._interstitialAd)));
    EXPECT_THAT(Infos(), Contains("Rewarded interstitial ad loaded with response : " +
                                  response(manager._rewardedInterstitialAd)));
    EXPECT_THAT(Infos(), Contains("Rewarded ad loaded with response : " + response(manager._rewardedAd)));
    EXPECT_THAT(Errors(), IsEmpty());
}

// ---- failed loads ---------------------------------------------------------------

struct LoadFailure {
    FullScreenKind kind;
    const char* line;  // none for the app-open ad, whose failure is not logged
    // Part of the row because it differs by kind: a failed interstitial is logged as info, the two
    // rewarded kinds as errors.
    Log::Level level;
    // Flags that must read false after the failure; empty when the kind has none to check.
    std::vector<bool AdmobAdManager::*> clearedFlags;
};

class AdsLoadFailure : public AdsFixture, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(AdsLoadFailure, IsLoggedClearsTheLoadingFlagsAndIsNotRetried) {
    const FullScreenKind& kind = GetParam().kind;
    // Must come before Boot, since the start-up load is the one that has to fail.
    sdk.SetFill(kind.kind, false);
    AdmobAdManager& manager = Boot();

    EXPECT_EQ(manager.*kind.held, nullptr);
    for (bool AdmobAdManager::*flag : GetParam().clearedFlags) EXPECT_FALSE(manager.*flag);
    if (GetParam().line) {
        // The row holds only the start of the line; the simulated SDK's error text completes it.
        EXPECT_THAT(Lines(GetParam().level), Contains(std::string(GetParam().line) + "No fill."));
    } else {
        EXPECT_EQ(Logged("App open"), 0);
    }
    // The other three kinds still have fill, so the failure of one must leave their ads in place.
    for (const auto& other : kFullScreenKinds) {
        if (other.kind != kind.kind) {
            EXPECT_NE(manager.*other.held, nullptr) << AdKindName(other.kind);
        }
    }

    // Five more seconds with the count still at 1 show that no retry was scheduled.
    RunFor(5);
    EXPECT_EQ(Loads(kind.kind), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, AdsLoadFailure,
    ::testing::Values(
        LoadFailure{kInterstitial, "interstitial ad failed to load an ad with error : ", Log::Level::Info,
                    {&AdmobAdManager::isLoadingIntersitialAd}},
        LoadFailure{kAppOpen, nullptr, Log::Level::Info, {}},
        LoadFailure{kRewarded, "Rewarded ad failed to load an ad with error : ", Log::Level::Error, {}},
        LoadFailure{kRewardedInterstitial, "rewarded interstitial ad failed to load an ad with error : ",
                    Log::Level::Error,
                    {&AdmobAdManager::isLoadingRewardedINtersitialAd, &AdmobAdManager::isLoadedRewardedIntersitialAd}}),
    [](const auto& info) { return std::string(AdKindName(info.param.kind.kind)); });

// ---- guards ---------------------------------------------------------------------

TEST_F(AdsLoading, InterstitialLoadDoesNothingWhileOneIsLoadingOrALoadedOneWaits) {
    // The latency leaves time to act while a load is in flight. After 1.1 s the request has been
    // made but not answered, as the two asserts confirm, and one more second brings the answer.
    sdk.SetLatency(1);
    AdmobAdManager& manager = CreateManager();
    RunFor(1.1);
    ASSERT_EQ(Loads(AdKind::Interstitial), 1);
    ASSERT_EQ(manager._interstitialAd, nullptr);

    manager.LoadInterstitialAd();
    RunFor(1);
    ASSERT_NE(manager._interstitialAd, nullptr);
    // The same call again, now with an ad held instead of a request pending.
    manager.LoadInterstitialAd();

    EXPECT_EQ(Loads(AdKind::Interstitial), 1);
    EXPECT_EQ(Logged("loading intersitial ad"), 1);
}

TEST_F(AdsLoading, RewardedInterstitialLoadDoesNothingWhileLoadingOrWhileItsAdCanBeShown) {
    sdk.SetLatency(1);
    AdmobAdManager& manager = CreateManager([](AdmobAdManager& m) { m.ShowTestAds = true; });
    RunFor(1.1);
    manager.LoadRewardedInterstitialAd();
    RunFor(1);
    ASSERT_TRUE(manager.isLoadedRewardedIntersitialAd);
    // Overwritten so that the next call leaves a trace: with test ads on it puts the sample id
    // back, although it starts no load.
    manager.RewardeInterstitialAdID = "ca-app-pub-0000000000000000/0000000000";
    manager.LoadRewardedInterstitialAd();

    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 1);
    EXPECT_EQ(Logged("Loading the rewarded interstitial ad."), 1);
    EXPECT_EQ(manager.RewardeInterstitialAdID, kRewardedInterstitial.sampleId) << "the id is chosen before the guard";
}

// Closing leaves the used ad in the manager. The next load destroys it at once, before the new ad
// arrives, so the manager holds nothing in between.
TEST_F(AdsLoading, AUsedRewardedInterstitialIsDestroyedAndReplacedByTheNextLoad) {
    AdmobAdManager& manager = Boot();
    manager.ShowRewardedInterstitialAd({});
    Frames(1);
    sdk.Close();
    Frames(1);
    EXPECT_FALSE(manager.isLoadedRewardedIntersitialAd);
    // This copy keeps the object alive after the manager lets go of it, so that its destroyed
    // state can still be queried.
    std::shared_ptr<FullScreenAd> used = manager._rewardedInterstitialAd;

    manager.LoadRewardedInterstitialAd();
    EXPECT_EQ(manager._rewardedInterstitialAd, nullptr);
    EXPECT_TRUE(manager.isLoadingRewardedINtersitialAd);
    EXPECT_FALSE(sdk.GetResponseInfo(*used)) << "the used ad was not destroyed";
    Frames(1);
    EXPECT_TRUE(sdk.CanShowAd(*manager._rewardedInterstitialAd));
    EXPECT_EQ(Loads(AdKind::RewardedInterstitial), 2);
}

// App-open and rewarded loads have no in-flight guard: the later answer is
// held, and the earlier ad is destroyed, not dropped.
class AdsUnguardedLoad : public AdsFixture, public ::testing::WithParamInterface<FullScreenKind> {};

TEST_P(AdsUnguardedLoad, ASecondLoadInFlightStartsAndItsAnswerReplacesTheFirst) {
    const FullScreenKind& kind = GetParam();
    AdmobAdManager& manager = Boot();
    sdk.SetLatency(0.5);
    (manager.*kind.load)();
    RunFor(0.25);
    (manager.*kind.load)();
    // One start-up load plus the two started here.
    EXPECT_EQ(Loads(kind.kind), 3);

    RunFor(0.3);
    std::shared_ptr<FullScreenAd> earlier = manager.*kind.held;
    ASSERT_NE(earlier, nullptr);
    RunFor(0.3);
    ASSERT_NE(manager.*kind.held, earlier);
    EXPECT_TRUE(sdk.CanShowAd(*(manager.*kind.held)));
    EXPECT_FALSE(sdk.GetResponseInfo(*earlier)) << "the replaced ad was not destroyed";
}

// The two interstitial kinds are left out because their loads are turned away while one is in
// flight, so the count of 3 could not be reached.
INSTANTIATE_TEST_SUITE_P(AppOpenAndRewarded, AdsUnguardedLoad, ::testing::Values(kAppOpen, kRewarded), KindName);

// ---- ad unit ids ----------------------------------------------------------------

struct IdCase {
    const char* name;
    bool showTestAds;
    const char* designerId;
    bool expectSample;
};

class AdsUnitId : public AdsFixture, public ::testing::WithParamInterface<std::tuple<FullScreenKind, IdCase>> {};

TEST_P(AdsUnitId, IsTheDesignersUnlessEmptyOrTestAdsAndTheSampleStaysForTheRun) {
    const auto& [kind, id] = GetParam();
    // Set in the callback because the start-up loads already choose the id.
    AdmobAdManager& manager = Boot([&](AdmobAdManager& m) {
        m.ShowTestAds = id.showTestAds;
        m.*kind.id = id.designerId;
    });
    const std::string expected = id.expectSample ? kind.sampleId : id.designerId;

    ASSERT_NE(manager.*kind.held, nullptr);
    EXPECT_EQ((manager.*kind.held)->AdUnitId(), expected);
    // The choice is written back to the manager's field, so once the sample has replaced a
    // designer's id, later loads find the sample there.
    EXPECT_EQ(manager.*kind.id, expected);
}

// Four kinds by three id cases give twelve tests, each named by joining the two, for example
// interstitialEmpty.
INSTANTIATE_TEST_SUITE_P(
    Choice, AdsUnitId,
    ::testing::Combine(::testing::ValuesIn(kFullScreenKinds),
                       ::testing::Values(IdCase{"Designers", false, "ca-app-pub-1111111111111111/2222222222", false},
                                         IdCase{"Empty", false, "", true},
                                         IdCase{"TestAds", true, "ca-app-pub-1111111111111111/2222222222", true})),
    [](const auto& info) {
        return std::string(AdKindName(std::get<0>(info.param).kind)) + std::get<1>(info.param).name;
    });

// ---- editor switches ------------------------------------------------------------

struct SwitchCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*set)(AdmobAdManager&);
    std::array<int, 4> loads;  // interstitial, app-open, rewarded, rewarded interstitial
};

class AdsSwitch : public AdsFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(AdsSwitch, DecidesWhichKindsLoadAtStartUp) {
    Boot(GetParam().set);
    // Must follow the order of SwitchCase::loads, since the arrays are compared element by
    // element.
    std::array<int, 4> loads{Loads(AdKind::Interstitial), Loads(AdKind::AppOpen), Loads(AdKind::Rewarded),
                             Loads(AdKind::RewardedInterstitial)};
    EXPECT_EQ(loads, GetParam().loads);
}

// Two rows are easy to misjudge: stopShowingAds still lets the rewarded interstitial load, and
// turning showAppOpenAd off does not stop the app-open load.
INSTANTIATE_TEST_SUITE_P(
    Shipped, AdsSwitch,
    ::testing::Values(
        SwitchCase{"AsShipped", [](AdmobAdManager&) {}, {1, 1, 1, 1}},
        SwitchCase{"StopShowingAds", [](AdmobAdManager& m) { m.stopShowingAds = true; }, {0, 0, 0, 1}},
        SwitchCase{"NoVideoAds", [](AdmobAdManager& m) { m.wantToShowVideoAd = false; }, {1, 1, 0, 1}},
        SwitchCase{"NoRewardedInterstitials", [](AdmobAdManager& m) { m.wantToShowRewardedInterstitialAd = false; },
                   {1, 1, 1, 0}},
        SwitchCase{"NoAppOpenAds", [](AdmobAdManager& m) { m.showAppOpenAd = false; }, {1, 1, 1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The switch is set after Boot, when the ads are already held, so this is about showing and not
// about loading.
TEST_F(AdsLoading, StopShowingAdsBlocksHeldAdsButNotBannersOrRewardedInterstitials) {
    AdmobAdManager& manager = Boot();
    manager.stopShowingAds = true;
    int calls = 0;

    manager.ShowAdmobInterstitialAd();
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1) << "the interstitial request froze the game";
    manager.ShowRewardedVideoAd([&calls] { ++calls; });
    EXPECT_FALSE(sdk.Showing());

    manager.ShowAdMobBannerTopLeft();
    Frames(1);
    EXPECT_TRUE(manager.bannerViewTopLeftShowing);
    EXPECT_TRUE(sdk.Banners().at(0).IsDisplayed());

    manager.ShowRewardedInterstitialAd([&calls] { ++calls; });
    EXPECT_TRUE(Showing(AdKind::RewardedInterstitial));
    Frames(1);
    sdk.Watch();
    RunFor(1);
    // Both requests share the counter, so a value of 1 also shows that the blocked rewarded video
    // did not call back.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sdk.Showing());
}

// ---- more than one manager ----------------------------------------------------------

TEST_F(AdsLoading, ASecondManagerLoadsItsOwnAdsAndSurvivesLoadsButCallersKeepTheFirst) {
    AdmobAdManager& first = Boot();
    AdmobAdManager& second = Boot();

    EXPECT_EQ(AdmobAdManager::instance, &first);
    EXPECT_TRUE(second.gameObject()->survivesLoads());
    for (const auto& kind : kFullScreenKinds) {
        // The SDK counts for both managers together, so one load each makes 2.
        EXPECT_EQ(Loads(kind.kind), 2) << AdKindName(kind.kind);
        ASSERT_NE(second.*kind.held, nullptr);
        EXPECT_NE(second.*kind.held, first.*kind.held);
    }

    // The scene change would remove ordinary objects; both managers and the first one's panel have
    // to come through it.
    engine.scenes.Register("Next", 0, [](Engine& e) { e.CreateObject("SceneObject"); });
    engine.LoadSceneNow(*engine.scenes.Find("Next"));
    Frames(1);
    EXPECT_TRUE(Alive(first.gameObject()));
    EXPECT_TRUE(Alive(second.gameObject()));
    EXPECT_TRUE(Alive(first.NoNetPanel));
}

TEST_F(AdsLoading, AManagerMadeAfterTheFirstWasRemovedBecomesTheInstance) {
    AdmobAdManager& first = Boot();
    engine.Destroy(first.gameObject());
    // Gives the removal a frame to take effect before the next manager looks for an existing
    // instance.
    Frames(1);

    AdmobAdManager& second = CreateManager();
    EXPECT_EQ(AdmobAdManager::instance, &second);
}

}  // namespace
}  // namespace brenko
