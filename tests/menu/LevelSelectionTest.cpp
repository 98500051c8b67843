/*
 * Starts the menu scene on a store prepared with mission results, then reads which level entries
 * are open and what a press on one leads to. Progress has to be written before Open(), because the
 * entries take their state from the store when the scene starts. Level 1 has its own button
 * outside the entry lists, so entry i belongs to level i + 2. Choosing a level goes through the
 * level panel, the loading panel and an ad before the scene changes, and the last test steps
 * through that in game time.
 */
#include <gmock/gmock.h>

#include <map>

#include "MenuSceneFixture.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

using LevelTest = MenuSceneFixture;

struct UnlockCase {
    const char* name;
    std::map<int, int> stored;
    std::vector<int> released;

    friend void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockTest : public MenuSceneFixture, public ::testing::WithParamInterface<UnlockCase> {};

// Returns the indices of the entries whose button can be pressed. On the way it checks that
// exactly one of button and lock is in force for each entry; a mismatch fails the test but the
// loop goes on.
std::vector<int> Released(LevelSelection& levels) {
    std::vector<int> released;
    for (size_t i = 0; i < levels.UnLockbtn.size(); ++i) {
        bool open = levels.UnLockbtn[i]->GetComponent<Button>()->interactable;
        EXPECT_EQ(open, !levels.Lockbtn[i]->activeSelf()) << "entry " << i << ": lock and button disagree";
        if (open) released.push_back(int(i));
    }
    return released;
}

TEST_P(UnlockTest, OnlyAStoredOneReleasesTheEntryOfThatNumber) {
    // Keys and values go in as they are, so a case may store numbers that match no entry.
    for (auto [mission, value] : GetParam().stored) prefs().SetInt(keys::UnlockLevel(mission), value);
    Open();
    ASSERT_EQ(levels().UnLockbtn.size(), 4u);
    EXPECT_EQ(Released(levels()), GetParam().released);
    EXPECT_TRUE(Named("Level1Button")->GetComponent<Button>()->interactable);
}

// The stored value has to be exactly 1: a 2 under mission 2 opens nothing. Mission 4 lies past the
// last entry, 3, and must be ignored.
INSTANTIATE_TEST_SUITE_P(
    Stored, UnlockTest,
    ::testing::Values(UnlockCase{"Nothing", {}, {}}, UnlockCase{"SecondMissionWon", {{1, 1}}, {1}},
                      UnlockCase{"NotOne", {{2, 2}}, {}}, UnlockCase{"BeyondTheButtons", {{4, 1}}, {}},
                      UnlockCase{"AllWon", {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, {0, 1, 2, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTest, StartResetsTheTimingSettings) {
    // Both values differ from the expected ones, so a start that left them alone would fail.
    engine.time.timeScale = 0;
    engine.device.targetFrameRate = 30;
    Open();
    EXPECT_FLOAT_EQ(engine.time.timeScale, 1);
    EXPECT_EQ(engine.device.targetFrameRate, 0);
    EXPECT_EQ(engine.device.sleepTimeout, -1);
}

TEST_F(LevelTest, ALockedLevelCannotBeChosen) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    menu().gotonextPanel(levels().LevelPanel);
    EXPECT_FALSE(levels().UnLockbtn[0]->GetComponent<Button>()->Click());
    EXPECT_EQ(LevelSelection::LevelNo, 0);
    EXPECT_TRUE(levels().LevelPanel->activeInHierarchy());
}

// Level 4 is entry 2: released by winning level 2. The play scene follows
// once the interstitial has been closed and 5 s of game time have passed.
TEST_F(LevelTest, ChoosingALevelRecordsItAndLoadsThePlaySceneBehindAnInterstitial) {
    prefs().SetInt(keys::PrivacyStep, 2);
    prefs().SetInt(keys::UnlockLevel(2), 1);
    Open();
    menu().gotonextPanel(levels().LevelPanel);
    Press("Level4Button");
    // LevelNo counts from 0 with level 1 included, so entry 2 gives 3.
    EXPECT_EQ(LevelSelection::LevelNo, 3);
    EXPECT_FALSE(levels().LevelPanel->activeInHierarchy());
    EXPECT_TRUE(levels().LoadingPanel->activeInHierarchy());

    RunFor(2.1);
    EXPECT_EQ(Showing(), AdKind::Interstitial);
    EXPECT_TRUE(BannerShown(AdPosition::BottomLeft));
    // Longer than the whole 5 s wait, so the scene would have changed if the wait ran on behind
    // the ad.
    RunFor(6);
    EXPECT_EQ(SceneName(), "MainMenu") << "the game stands still while the ad is on screen";

    ASSERT_TRUE(sdk.Close());
    // 4.5 s after closing is still short of the wait; the next 0.6 s bring it to 5.1 s.
    RunFor(4.5);
    EXPECT_EQ(SceneName(), "MainMenu");
    RunFor(0.6);
    EXPECT_EQ(SceneName(), "GamePlay");
    EXPECT_EQ(LevelSelection::LevelNo, 3);
}

}  // namespace
}  // namespace brenko
