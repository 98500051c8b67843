// The choice, victory and defeat, the next request, and each way out of a
// finished mission.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "progress/Keys.h"

namespace brenko {

namespace {

constexpr double kBanner = 2;
constexpr double kLoading = 5;

class MissionEndTest : public PlaySceneFixture {
protected:
    // A victory paid: the banner's time passes and the panel shows.
    void Win() {
        gm().complete();
        RunFor(kBanner + 0.05);
        CloseAd();
    }
    // The loading pause before an interstitial, then the player closes it.
    void CloseAd() {
        RunFor(2.1);
        if (Showing()) sdk.Close();
        Frames(1);
    }
    void Leave(const std::string& button) {
        Press(button);
        CloseAd();
        RunFor(kLoading + 0.1);
    }
    std::string Scene() { return engine.scenes.active()->name; }
};

TEST_F(MissionEndTest, VictoryPaysAfterItsBannerAndShowsTheMissionsLabel) {
    prefs().SetInt(keys::TotalCash, 300);
    Open(2);
    WatchOpening();
    gm().complete();
    EXPECT_TRUE(gm().victory->activeInHierarchy());
    EXPECT_FLOAT_EQ(engine.masterVolume, 0);
    RunFor(kBanner - 0.05);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 300);
    EXPECT_FALSE(gm().panel[0]->activeSelf());
    RunFor(0.1);
    EXPECT_FALSE(gm().victory->activeSelf());
    EXPECT_TRUE(gm().panel[0]->activeInHierarchy());
    EXPECT_TRUE(gm().lvlNoc[2]->activeSelf());
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 2800);
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(2)), 1);
}

// An end scene and a death handler, or an end scene and a late reward, may
// both reach the end: the mission is paid once, and a defeat after a
// victory (or the other way round) is not shown.
TEST_F(MissionEndTest, AMissionEndsOnceWhicheverWayComesFirst) {
    Open(2);
    WatchOpening();
    gm().complete();
    gm().complete();
    gm().Fail();
    RunFor(kBanner + 0.1);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 2500);
    EXPECT_FALSE(gm().defeat->activeSelf());
    EXPECT_FALSE(gm().panel[1]->activeSelf());
    RunFor(kBanner + 0.1);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 2500);
}

// The victory's pay stops at the largest balance the store keeps rather
// than wrapping to a large debt.
TEST_F(MissionEndTest, TheVictoryPayStopsAtTheLargestBalance) {
    Open(0);
    WatchOpening();
    prefs().SetInt(keys::TotalCash, 2147483000);
    gm().complete();
    RunFor(kBanner + 0.1);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 2147483647);
}

TEST_F(MissionEndTest, ADefeatPaysNothingAndOffersRestartAndTheMenu) {
    Open(1);
    WatchOpening();
    gm().Fail();
    gm().complete();
    EXPECT_TRUE(gm().defeat->activeInHierarchy());
    RunFor(kBanner + 0.05);
    EXPECT_TRUE(gm().panel[1]->activeInHierarchy());
    EXPECT_TRUE(gm().lvlNoF[1]->activeSelf());
    EXPECT_FALSE(gm().panel[0]->activeSelf());
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 0);
    CloseAd();
    std::vector<std::string> shown = ShownButtons();
    for (const char* button : {"FailRestartButton", "FailMainMenuButton"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), button), shown.end()) << button;
}

// Every win pays, replays of a mission won before included.
TEST_F(MissionEndTest, EveryWinPaysAgainOnReplays) {
    Open(3);
    WatchOpening();
    Win();
    Leave("VictoryRestartButton");
    ASSERT_EQ(Scene(), "GamePlay");
    ASSERT_EQ(LevelSelection::LevelNo, 3);
    WatchOpening();
    Win();
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 5000);
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(3)), 1);
}

// The first next request ever goes by the menu; the one after goes straight
// to the next mission; after the last mission it is the menu again.
struct NextCase {
    const char* name;
    int mission;
    int first;
    std::string scene;
    int levelAfter;
    int firstAfter;
};

void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name; }

class NextTest : public MissionEndTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextTest, LeadsWhereTheProgressSays) {
    const NextCase& c = GetParam();
    prefs().SetInt(keys::First, c.first);
    Open(c.mission);
    WatchOpening();
    Win();
    Press("NextButton");
    EXPECT_FALSE(gm().panel[0]->activeSelf());
    EXPECT_TRUE(gm().loading->activeInHierarchy());
    CloseAd();
    RunFor(kLoading - 0.2);
    EXPECT_EQ(Scene(), "GamePlay") << "still loading";
    EXPECT_EQ(LevelSelection::LevelNo, c.mission);
    RunFor(0.3);
    EXPECT_EQ(Scene(), c.scene);
    EXPECT_EQ(LevelSelection::LevelNo, c.levelAfter);
    if (c.scene == "GamePlay") {
        EXPECT_EQ(prefs().GetInt(keys::First), c.firstAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(Requests, NextTest,
                         ::testing::Values(NextCase{"FirstEverGoesByTheMenu", 0, 1, "MainMenu", 1, 2},
                                           NextCase{"FirstEverEvenFromMissionTwo", 2, 1, "MainMenu", 3, 2},
                                           NextCase{"LaterGoStraightOn", 0, 2, "GamePlay", 1, 2},
                                           NextCase{"AfterTheLastTheMenu", 4, 2, "MainMenu", 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionEndTest, TheMenuButtonOfTheVictoryPanelLeavesTheFirstRequestForLater) {
    Open(0);
    ASSERT_EQ(prefs().GetInt(keys::First), 1);
    WatchOpening();
    Win();
    Leave("VictoryMainMenuButton");
    EXPECT_EQ(Scene(), "MainMenu");
    EXPECT_EQ(LevelSelection::LevelNo, 0);
    EXPECT_FLOAT_EQ(engine.masterVolume, 1);
}

// Once a scene change is under way, a second request (the panel's next
// shown again by the completion volume, the restart button meanwhile)
// neither moves the mission on twice nor replaces the first.
TEST_F(MissionEndTest, OneSceneChangePerLoad) {
    prefs().SetInt(keys::First, 2);
    Open(1);
    WatchOpening();
    Win();
    Press("NextButton");
    gm().panel[0]->SetActive(true);
    Press("NextButton");
    gm().restart();
    CloseAd();
    RunFor(kLoading + 0.1);
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_EQ(LevelSelection::LevelNo, 2);
    RunFor(kLoading + 0.1);
    EXPECT_EQ(LevelSelection::LevelNo, 2);
}

TEST_F(MissionEndTest, TheChoiceIsStoredAndItsSceneEndsInTheVictory) {
    prefs().SetInt(keys::Chip, 1);
    Open(1);
    WatchOpening();
    gm().EndAniamtion[1]->SetActive(true);
    gm().KillOrChip();
    EXPECT_FALSE(gm().EndAniamtion[1]->activeSelf());
    EXPECT_TRUE(gm().Killbtn->activeInHierarchy());
    EXPECT_TRUE(gm().Chipbtn->activeInHierarchy());
    Press("KillButton");
    EXPECT_EQ(prefs().GetInt(keys::Chip), 0);
    EXPECT_FALSE(gm().killorChipp->activeSelf());
    EXPECT_TRUE(gm().KillAnim->activeInHierarchy());
    RunFor(gm().KillAnim->GetComponent<CutScene>()->length + kBanner + 0.1);
    EXPECT_TRUE(gm().panel[0]->activeInHierarchy());
    EXPECT_FALSE(gm().KillAnim->activeSelf());
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 2500);
}

TEST_F(MissionEndTest, SparingIsStored) {
    Open(1);
    WatchOpening();
    gm().KillOrChip();
    Press("SpareButton");
    EXPECT_EQ(prefs().GetInt(keys::Chip), 1);
    EXPECT_TRUE(gm().ChipAnim->activeInHierarchy());
    EXPECT_FALSE(gm().Chipbtn->activeSelf());
}

TEST_F(MissionEndTest, TheDoorOperationsSetTheGate) {
    Open(0);
    gm().doorOpen();
    EXPECT_TRUE(gm().door->GetBool("Gate"));
    gm().doorClose();
    EXPECT_FALSE(gm().door->GetBool("Gate"));
}

}  // namespace
}  // namespace brenko
