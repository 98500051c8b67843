/*
 * Starts whole games on in-memory settings to check that ad content reaches the ad manager. One
 * test runs two games in turn, since the manager is found through a static pointer that could
 * outlive its game. The others edit the adManager part of ads.json before making the game, because
 * a broken entry must already stop its construction, while valid values must arrive in the manager
 * after boot.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "ads/AdmobAdManager.h"
#include "app/game/Game.h"
#include "platform/engine/store/MemorySettings.h"
#include "content/Content.h"
#include "support/EditedContent.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

std::unique_ptr<Game> NewGame() { return std::make_unique<Game>(std::make_unique<MemorySettings>(), 1); }

TEST(GameAds, EachGameStartsItsOwnManagerAndTheFirstScenesFindIt) {
    auto first = NewGame();
    first->Boot();
    ASSERT_NE(AdmobAdManager::instance, nullptr);
    EXPECT_EQ(&AdmobAdManager::instance->engine(), &first->engine());
    first.reset();

    // The first game is destroyed by now, so a non-null pointer here would be left over from it.
    auto second = NewGame();
    EXPECT_EQ(AdmobAdManager::instance, nullptr) << "a fresh game carried the old manager";
    second->StartOn("GamePlay");
    ASSERT_NE(AdmobAdManager::instance, nullptr);
    EXPECT_EQ(&AdmobAdManager::instance->engine(), &second->engine());
    // The load is answered through the frame loop, not during StartOn; two frames must be enough
    // for the interstitial to arrive.
    second->engine().Frame(1.0 / 60);
    second->engine().Frame(1.0 / 60);
    EXPECT_NE(AdmobAdManager::instance->_interstitialAd, nullptr) << "the SDK's answers are not delivered";
}

// The shipped content folder with ads.json changed, for the app to start on.
class GameAdsContent : public EditedContentTest {
protected:
    void UseAdsJson(const std::function<void(nlohmann::json&)>& change) {
        Edit("ads.json", [&](nlohmann::json& ads) { change(ads["adManager"]); });
    }
};

struct BrokenAds {
    const char* name;
    void (*change)(nlohmann::json&);
    const char* message;
};

class GameAdsBrokenContent : public GameAdsContent, public ::testing::WithParamInterface<BrokenAds> {};

TEST_P(GameAdsBrokenContent, StopsTheAppWithTheFileAndTheEntry) {
    UseAdsJson(GetParam().change);
    // FAIL returns from the test if nothing is thrown; an exception of another type is not caught
    // here and fails it too.
    try {
        NewGame();
        FAIL() << "the game started on broken ad content";
    } catch (const ContentError& e) {
        EXPECT_THAT(e.what(), HasSubstr("ads.json: "));
        EXPECT_THAT(e.what(), HasSubstr(GetParam().message));
    }
}

// Each message holds the entry's full path, array index included: a number as the first banner's
// id is reported at admobBannerIds[0].id.
INSTANTIATE_TEST_SUITE_P(
    Entries, GameAdsBrokenContent,
    ::testing::Values(
        BrokenAds{"SwitchNotABool", [](nlohmann::json& m) { m["showAppOpenAd"] = "yes"; },
                  "adManager.showAppOpenAd: expected true or false"},
        BrokenAds{"IdMissing", [](nlohmann::json& m) { m.erase("interstitialAdID"); },
                  "adManager.interstitialAdID: missing"},
        BrokenAds{"BannerIdNotAString", [](nlohmann::json& m) { m["admobBannerIds"][0]["id"] = 7; },
                  "adManager.admobBannerIds[0].id: expected a string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameAdsContent, TheDesignersValuesReachTheManager) {
    // The nested braces build an array of two objects with one id each; the manager holds them as
    // a plain list, A then B.
    UseAdsJson([](nlohmann::json& m) {
        m["stopShowingAds"] = true;
        m["rewardedVideoID"] = "ca-app-pub-1111111111111111/2222222222";
        m["admobBannerIds"] = {{{"id", "A"}}, {{"id", "B"}}};
    });
    auto game = NewGame();
    game->Boot();
    const AdmobAdManager& manager = *AdmobAdManager::instance;
    EXPECT_TRUE(manager.stopShowingAds);
    EXPECT_EQ(manager.rewardedVideoID, "ca-app-pub-1111111111111111/2222222222");
    EXPECT_EQ(manager.admobBannerIds, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
}  // namespace brenko
