/*
 * Checks the ad manager's six banner placements against the simulated SDK: creation, showing,
 * hiding, the choice of ad unit ids and the handling of load events. A table of member pointers
 * lets one test body drive each placement through the same steps. A show creates a banner at once,
 * but its loaded or failed event arrives only with a later frame, so tests step a frame before
 * they read the flags. Assertions compare two views of the same banner, the manager's flags and
 * the SDK's own record, because the two can differ.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/AdsFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAreArray;

// The id expected when the manager has no usable id for a creation: an empty list, an empty entry,
// a turn past the end of the list, or test ads switched on.
const std::string kSample = "ca-app-pub-3940256099942544/6300978111";

// One banner placement: its operations, where its banner sits, its fields.
struct Placement {
    const char* name;
    // Called as (manager.*p.show)(), so a new placement needs a table row and no new test code.
    void (AdmobAdManager::*show)();
    void (AdmobAdManager::*hide)();  // none for the top placements, hidden together
    AdSize size;
    AdPosition position;
    // Points to the manager's field and not to a banner, so reading through it gives the current
    // banner even after the manager has replaced it.
    std::shared_ptr<BannerView> AdmobAdManager::*view;
    bool AdmobAdManager::*loaded;
    bool AdmobAdManager::*showing;
    // True for the placements that HideAdmobTopBanner must hide; the expected visibility is worked
    // out from it.
    bool top;
};

using M = AdmobAdManager;
// The order matters: the rotation test takes the first four rows in turn, and other tests use row
// 0 as the top left placement. The last three rows share one position and differ in size, which is
// what lets OnScreen tell them apart.
const std::array<Placement, 6> kPlacements{{
    {"TopLeft", &M::ShowAdMobBannerTopLeft, &M::HideAdmobTopLeftBanner, AdSize::Banner(), AdPosition::TopLeft,
     &M::bannerViewTopLeft, &M::bannerViewTopLeftLoaded, &M::bannerViewTopLeftShowing, false},
    {"TopRight", &M::ShowAdMobBannerTopRight, &M::HideAdmobTopRightBanner, AdSize::Banner(), AdPosition::TopRight,
     &M::bannerViewTopRight, &M::bannerViewTopRightLoaded, &M::bannerViewTopRightShowing, false},
    {"BottomLeft", &M::ShowAdMobRectangleBannerBottomLeft, &M::HideAdmobBottomLeftBanner, AdSize::MediumRectangle(),
     AdPosition::BottomLeft, &M::bannerViewRectangleBottomLeft, &M::bannerViewRectangleBottomLeftLoaded,
     &M::bannerViewRectangleBottomLeftShowing, false},
    {"FullAdaptiveTop", &M::ShowAdmobAdpativeBannerTop, &M::HideAdmobTopBanner,
     AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Top, &M::bannerViewFullAdaptiveTop,
     &M::bannerViewFullAdaptiveTopLoaded, &M::bannerViewFullAdaptiveTopShowing, true},
    {"CustomWidthAdaptiveTop", &M::ShowAdmobAdpativeBannerTopCustomWidth, &M::HideAdmobTopBanner,
     AdSize::AnchoredAdaptive(500), AdPosition::Top, &M::bannerViewCustomWidthAdaptiveTop,
     &M::bannerViewCustomWidthAdaptiveTopLoaded, &M::bannerViewCustomWidthAdaptiveTopShowing, true},
    {"SmartTop", &M::ShowAdmobSmartBannerTop, &M::HideAdmobTopBanner, AdSize::SmartBanner(), AdPosition::Top,
     &M::bannerViewSmartTop, &M::bannerViewSmartTopLoaded, &M::bannerViewSmartTopShowing, true},
}};

class AdsBanners : public AdsFixture {
protected:
    // The SDK's record of the banner a placement holds.
    std::optional<SimulatedAdsSdk::BannerState> OnScreen(const AdmobAdManager& manager, const Placement& p) const {
        const auto& view = manager.*p.view;
        // No banner has been created for this placement yet, or the manager holds none.
        if (!view) return std::nullopt;
        // Several placements can carry the same ad unit id, so the id alone would not find the
        // right record; size and position are compared too.
        for (const auto& banner : sdk.Banners())
            if (banner.adUnitId == view->AdUnitId() && banner.size == view->Size() &&
                banner.position == view->Position())
                return banner;
        // The tests dereference the result directly, so they need a banner that the SDK still
        // holds.
        return std::nullopt;
    }
};

class AdsBannerPlacement : public AdsBanners, public ::testing::WithParamInterface<Placement> {};

TEST_P(AdsBannerPlacement, ShowLoadsABannerAtItsSpotThenHideAndShowOnlyChangeVisibility) {
    const Placement& p = GetParam();
    AdmobAdManager& manager = Boot();

    (manager.*p.show)();
    ASSERT_NE(manager.*p.view, nullptr);
    EXPECT_EQ((manager.*p.view)->Size(), p.size);
    EXPECT_EQ((manager.*p.view)->Position(), p.position);
    // The load has only been requested here. Both flags wait for the loaded event, which the next
    // frame delivers.
    EXPECT_FALSE(manager.*p.loaded);
    EXPECT_FALSE(manager.*p.showing);
    Frames(1);
    EXPECT_TRUE(manager.*p.loaded);
    EXPECT_TRUE(manager.*p.showing);
    EXPECT_TRUE(OnScreen(manager, p)->IsDisplayed());

    // Kept to prove that the second show reuses this very banner instead of making another.
    std::shared_ptr<BannerView> banner = manager.*p.view;
    (manager.*p.hide)();
    EXPECT_TRUE(manager.*p.loaded);
    EXPECT_FALSE(manager.*p.showing);
    EXPECT_FALSE(OnScreen(manager, p)->IsDisplayed());

    (manager.*p.show)();
    EXPECT_EQ(manager.*p.view, banner);
    EXPECT_TRUE(manager.*p.showing);
    EXPECT_TRUE(OnScreen(manager, p)->IsDisplayed());
    // A second creation would have made this 2.
    EXPECT_EQ(Loads(AdKind::Banner), 1);
    EXPECT_EQ(manager.bannerInc, 0);
}

INSTANTIATE_TEST_SUITE_P(Six, AdsBannerPlacement, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsBanners, HideTopHidesTheThreeTopPlacementsAndHideAllHidesEverySix) {
    AdmobAdManager& manager = Boot();
    // The six loads are requested before any frame runs, so the single frame below answers them
    // together.
    for (const Placement& p : kPlacements) (manager.*p.show)();
    Frames(1);

    manager.HideAdmobTopBanner();
    for (const Placement& p : kPlacements) {
        // The three placements outside the top group must stay visible, which shows that the hide
        // does not reach too far.
        EXPECT_EQ(manager.*p.showing, !p.top) << p.name;
        EXPECT_EQ(OnScreen(manager, p)->IsDisplayed(), !p.top) << p.name;
    }

    manager.HideAllAdmobBanners();
    for (const Placement& p : kPlacements) {
        EXPECT_FALSE(manager.*p.showing) << p.name;
        // Hiding keeps the loaded flag, so a later show can reuse the banner without a new load.
        EXPECT_TRUE(manager.*p.loaded) << p.name;
        EXPECT_FALSE(OnScreen(manager, p)->IsDisplayed()) << p.name;
    }
    EXPECT_EQ(sdk.Banners().size(), 6u) << "hidden banners stay held";
}

// ---- ids in turn ------------------------------------------------------------------

struct RotationCase {
    const char* name;
    std::vector<std::string> ids;
    bool showTestAds;
    // Written to bannerInc before the manager wakes; it is the index of the id that the next
    // creation takes.
    int startInc;
    std::vector<std::string> used;  // by four creations, one per placement
    // The value of bannerInc after each creation, in the same order as the ids used.
    std::vector<int> incAfter;
};

class AdsBannerRotation : public AdsBanners, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(AdsBannerRotation, CreationsTakeTheIdsInTurnWhateverThePlacement) {
    const RotationCase& c = GetParam();
    // Capturing the case by reference is fine because the function runs inside Boot, before this
    // statement ends.
    AdmobAdManager& manager = Boot([&c](AdmobAdManager& m) {
        m.admobBannerIds = c.ids;
        m.ShowTestAds = c.showTestAds;
        m.bannerInc = c.startInc;
    });
    std::vector<std::string> used;
    std::vector<int> incAfter;
    // One placement is used per creation, so the number of expected ids must not exceed the six
    // rows of the table.
    for (size_t i = 0; i < c.used.size(); ++i) {
        const Placement& p = kPlacements[i];
        (manager.*p.show)();
        // Read without stepping a frame: the id is chosen and the turn moved on within the show
        // call itself.
        used.push_back((manager.*p.view)->AdUnitId());
        incAfter.push_back(manager.bannerInc);
    }
    EXPECT_THAT(used, ElementsAreArray(c.used));
    EXPECT_THAT(incAfter, ElementsAreArray(c.incAfter));
}

// With ids A, empty, C, the turn goes 0 to 1 with A, the empty entry gives the sample but still
// moves it to 2, C wraps it to 0, and A follows again. With two ids and a start of 5, the first
// creation gets the sample and resets the turn to 0, so A, B, A follow. Test ads leave the turn at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsBannerRotation,
    ::testing::Values(RotationCase{"NoIds", {}, false, 0, {kSample, kSample, kSample, kSample}, {0, 0, 0, 0}},
                      RotationCase{"TwoIds", {"A", "B"}, false, 0, {"A", "B", "A", "B"}, {1, 0, 1, 0}},
                      RotationCase{"EmptyInTheMiddle", {"A", "", "C"}, false, 0, {"A", kSample, "C", "A"},
                                   {1, 2, 0, 1}},
                      RotationCase{"EmptyFirstBecomesTheSample", {"", "B", "C"}, false, 0, {kSample, "B", "C", kSample},
                                   {1, 2, 0, 1}},
                      RotationCase{"TestAds", {"A", "B"}, true, 0, {kSample, kSample, kSample, kSample}, {0, 0, 0, 0}},
                      RotationCase{"TurnPastTheEnd", {"A", "B"}, false, 5, {kSample, "A", "B", "A"}, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsBanners, StartUpFillsOnlyAnEmptyFirstIdAndABannerBeforeItUsesTheSample) {
    // CreateManager is used instead of Boot because the first show has to come before any frame
    // has run.
    AdmobAdManager& manager = CreateManager([](AdmobAdManager& m) { m.admobBannerIds = {"", "B", ""}; });
    manager.ShowAdMobBannerTopLeft();
    EXPECT_EQ(manager.bannerViewTopLeft->AdUnitId(), kSample);
    EXPECT_EQ(manager.admobBannerIds[0], "");

    Frames(1);
    // Only the first entry is filled in; the empty third one stays as it was.
    EXPECT_EQ(manager.admobBannerIds, (std::vector<std::string>{kSample, "B", ""}));
}

// ---- state changes ----------------------------------------------------------------

TEST_F(AdsBanners, AShowBeforeTheFirstLoadReplacesTheBannerAndTheOldOnesLateEventsChangeNothing) {
    AdmobAdManager& manager = Boot([](AdmobAdManager& m) { m.admobBannerIds = {"A", "B"}; });
    manager.ShowAdMobBannerTopLeft();
    // Holding the replaced banner keeps it alive, so its callbacks can still be raised by hand
    // below.
    std::shared_ptr<BannerView> first = manager.bannerViewTopLeft;
    manager.ShowAdMobBannerTopLeft();

    ASSERT_NE(manager.bannerViewTopLeft, first);
    EXPECT_EQ(manager.bannerViewTopLeft->AdUnitId(), "B");
    ASSERT_EQ(sdk.Banners().size(), 1u) << "the first banner was not destroyed";
    EXPECT_EQ(sdk.Banners()[0].adUnitId, "B");

    // Events an SDK might still raise for the banner it was told to destroy.
    first->onLoaded();
    EXPECT_FALSE(manager.bannerViewTopLeftLoaded);
    EXPECT_FALSE(manager.bannerViewTopLeftShowing);
    Frames(1);
    EXPECT_TRUE(manager.bannerViewTopLeftLoaded);
    // A failure of the current banner would clear both flags, so their staying set shows that the
    // old banner's event is ignored.
    first->onLoadFailed(AdError{"late"});
    EXPECT_TRUE(manager.bannerViewTopLeftLoaded);
    EXPECT_TRUE(manager.bannerViewTopLeftShowing);
}

TEST_F(AdsBanners, HideWhileLoadingHidesTheBannerYetItsLoadedEventSetsBothFlags) {
    AdmobAdManager& manager = Boot();
    manager.ShowAdMobBannerTopLeft();
    manager.HideAdmobTopLeftBanner();
    Frames(1);

    EXPECT_TRUE(manager.bannerViewTopLeftLoaded);
    // The showing flag is set by the loaded event even though the banner stays hidden, so here the
    // flag does not tell what is on screen. The SDK's record does.
    EXPECT_TRUE(manager.bannerViewTopLeftShowing);
    EXPECT_FALSE(OnScreen(manager, kPlacements[0])->IsDisplayed());

    // The banner is already loaded, so this show only makes it visible and the load count stays at
    // 1.
    manager.ShowAdMobBannerTopLeft();
    EXPECT_TRUE(OnScreen(manager, kPlacements[0])->IsDisplayed());
    EXPECT_EQ(Loads(AdKind::Banner), 1);
}

TEST_F(AdsBanners, AFailedLoadClearsBothFlagsAndTheNextShowMakesANewBanner) {
    AdmobAdManager& manager = Boot([](AdmobAdManager& m) { m.admobBannerIds = {"A", "B"}; });
    // Set before the show so that the load it requests is the one that fails.
    sdk.SetFill(AdKind::Banner, false);
    manager.ShowAdMobBannerTopLeft();
    Frames(1);
    EXPECT_FALSE(manager.bannerViewTopLeftLoaded);
    EXPECT_FALSE(manager.bannerViewTopLeftShowing);
    EXPECT_THAT(Errors(), ::testing::IsEmpty());

    sdk.SetFill(AdKind::Banner, true);
    // With the loaded flag clear, the show creates a banner instead of reusing the failed one.
    // That takes the next id, B, and leaves one banner in the SDK's list.
    manager.ShowAdMobBannerTopLeft();
    Frames(1);
    EXPECT_EQ(Loads(AdKind::Banner), 2);
    ASSERT_EQ(sdk.Banners().size(), 1u);
    EXPECT_EQ(sdk.Banners()[0].adUnitId, "B");
    EXPECT_TRUE(sdk.Banners()[0].IsDisplayed());
    EXPECT_TRUE(manager.bannerViewTopLeftShowing);
}

}  // namespace
}  // namespace brenko
