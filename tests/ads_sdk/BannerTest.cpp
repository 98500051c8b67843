/*
 * Checks the simulated SDK's banners: when one counts as displayed, which events a load raises,
 * and what hiding, reloading and destroying do. Tests act on a banner through the SDK, run a frame
 * to let pending loads finish, and then compare the recorded events with the SDK's own list of
 * banner states. Loaded and visible are tracked separately, and a banner is displayed when both
 * hold.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DeterministicSdkFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts the events of the banners it makes.
class Banners : public DeterministicSdkFixture {
protected:
    // The handlers write to the fixture's list, so events from several banners would land there in
    // one sequence.
    std::shared_ptr<BannerView> CountedBanner(AdPosition position = AdPosition::TopLeft) {
        auto banner = sdk_.NewBanner("unit", AdSize::Banner(), position);
        banner->onLoaded = [this] { events_.push_back("loaded"); };
        banner->onLoadFailed = [this](const AdError&) { events_.push_back("failed"); };
        return banner;
    }

    std::shared_ptr<BannerView> LoadedBanner() {
        auto banner = CountedBanner();
        sdk_.LoadBanner(banner, {});
        Frame();
        // Drops the loaded event of the set-up, so a test sees only what it causes itself.
        events_.clear();
        return banner;
    }

    SimulatedAdsSdk::BannerState OnlyBanner() const {
        const auto banners = sdk_.Banners();
        EXPECT_EQ(banners.size(), 1u);
        // The EXPECT above does not stop the test, so at() is used: with no banner it throws
        // instead of reading past the end.
        return banners.at(0);
    }

    std::vector<std::string> events_;
};

TEST_F(Banners, ANewBannerIsDisplayedOnceItsAdHasLoaded) {
    const auto banner = CountedBanner();
    EXPECT_FALSE(OnlyBanner().loaded);
    // Visible from the start, so the missing ad is all that keeps a new banner off the screen.
    EXPECT_TRUE(OnlyBanner().visible);

    sdk_.LoadBanner(banner, {});
    EXPECT_FALSE(OnlyBanner().IsDisplayed());
    Frame();

    EXPECT_THAT(events_, ElementsAre("loaded"));
    EXPECT_TRUE(OnlyBanner().IsDisplayed());
}

// The ad survives being hidden, so showing it again needs no second load and raises no event.
TEST_F(Banners, HideAndShowChangeOnlyVisibility) {
    const auto banner = LoadedBanner();

    sdk_.HideBanner(*banner);
    EXPECT_TRUE(OnlyBanner().loaded);
    EXPECT_FALSE(OnlyBanner().IsDisplayed());
    sdk_.ShowBanner(*banner);
    EXPECT_TRUE(OnlyBanner().IsDisplayed());
    Frames(2);

    EXPECT_THAT(events_, IsEmpty());
    EXPECT_EQ(sdk_.LoadCount(AdKind::Banner), 1);
}

TEST_F(Banners, ABannerHiddenWhileLoadingLoadsButStaysHidden) {
    const auto banner = CountedBanner();
    sdk_.LoadBanner(banner, {});
    // Hidden before the answer arrives: the load still completes and reports, but does not make
    // the banner visible again.
    sdk_.HideBanner(*banner);
    Frame();

    EXPECT_THAT(events_, ElementsAre("loaded"));
    EXPECT_TRUE(OnlyBanner().loaded);
    EXPECT_FALSE(OnlyBanner().IsDisplayed());
}

TEST_F(Banners, AFailedReloadKeepsTheAdOnDisplay) {
    const auto banner = LoadedBanner();
    // Turned off only after the first load has filled, so it is the reload that fails while the
    // earlier ad is still there.
    sdk_.SetFill(AdKind::Banner, false);

    sdk_.LoadBanner(banner, {});
    Frame();

    EXPECT_THAT(events_, ElementsAre("failed"));
    EXPECT_TRUE(OnlyBanner().IsDisplayed());
}

class DestroyedBanner : public Banners, public ::testing::WithParamInterface<bool> {};

TEST_P(DestroyedBanner, IsGoneAndItsPendingLoadRaisesNothing) {
    // Runs with fill on and off, because a destroyed banner must raise neither the loaded nor the
    // failed event.
    sdk_.SetFill(AdKind::Banner, GetParam());
    const auto banner = CountedBanner();
    sdk_.LoadBanner(banner, {});

    sdk_.Destroy(*banner);
    Frames(2);

    EXPECT_THAT(events_, IsEmpty());
    EXPECT_THAT(sdk_.Banners(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(FillOnAndOff, DestroyedBanner, ::testing::Bool());

TEST_F(Banners, EachBannerKeepsItsOwnPlacementAndState) {
    const auto topLeft = sdk_.NewBanner("a", AdSize::Banner(), AdPosition::TopLeft);
    const auto doomed = sdk_.NewBanner("b", AdSize::MediumRectangle(), AdPosition::BottomLeft);
    const auto adaptive = sdk_.NewBanner("c", AdSize::AnchoredAdaptive(AdSize::FullWidth), AdPosition::Top);
    const auto custom = sdk_.NewBanner("d", AdSize::AnchoredAdaptive(500), AdPosition::Top);
    for (const auto& banner : {topLeft, doomed, adaptive, custom}) sdk_.LoadBanner(banner, {});
    // Destroyed while all four loads are pending. The others keep their order of creation, so c
    // moves up from index 2 to 1 and d from 3 to 2.
    sdk_.Destroy(*doomed);
    sdk_.HideBanner(*adaptive);
    Frame();

    const auto banners = sdk_.Banners();
    ASSERT_EQ(banners.size(), 3u);
    EXPECT_EQ(banners[0].adUnitId, "a");
    EXPECT_EQ(banners[0].size, AdSize::Banner());
    EXPECT_EQ(banners[0].position, AdPosition::TopLeft);
    EXPECT_TRUE(banners[0].IsDisplayed());
    EXPECT_EQ(banners[1].adUnitId, "c");
    EXPECT_EQ(banners[1].size, AdSize::AnchoredAdaptive(AdSize::FullWidth));
    EXPECT_TRUE(banners[1].loaded);
    EXPECT_FALSE(banners[1].visible);
    EXPECT_EQ(banners[2].adUnitId, "d");
    EXPECT_EQ(banners[2].size, AdSize::AnchoredAdaptive(500));
    EXPECT_TRUE(banners[2].IsDisplayed());
}

// The runner tells the top placements apart by size alone.
TEST(AdSizes, NoTwoNamedSizesAreEqual) {
    // The two adaptive entries differ only in width, so width must take part in the comparison.
    const AdSize sizes[] = {AdSize::Banner(), AdSize::MediumRectangle(), AdSize::SmartBanner(),
                            AdSize::AnchoredAdaptive(AdSize::FullWidth), AdSize::AnchoredAdaptive(500)};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        // Starting at i + 1 compares each pair once, ten pairs for the five sizes, and never a
        // size with itself.
        for (std::size_t j = i + 1; j < std::size(sizes); ++j) EXPECT_NE(sizes[i], sizes[j]) << i << " " << j;
    }
}

}  // namespace
}  // namespace brenko
