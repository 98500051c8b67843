/*
 * Presses the buttons of the running menu and checks the panel shown, the stored values and the
 * calls that reach the ads, share and device services. Most tests store PrivacyStep 2 first, which
 * takes the menu past the first-run panels so that the main menu buttons can be used. The rewarded
 * ad tests share one flow: press the extra coins button, finish or close the ad, let time pass,
 * then read the balance. Their starting balance is the 500 coins that a store without a balance
 * receives at start.
 */
#include <gmock/gmock.h>

#include "MenuSceneFixture.h"
#include "platform/engine/ui/Text.h"
#include "progress/Keys.h"
#include "scenes/MainMenuScene.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using MainMenuTest = MenuSceneFixture;

// ---- first-run steps and the panel switch -----------------------------------------

TEST_F(MainMenuTest, PrivacyThenProfileStepsAreStoredAndLeadToTheMainMenu) {
    // Nothing is stored, so the menu begins at the privacy step. Each confirmation raises
    // PrivacyStep by one, and 2 means that both steps are done.
    Open();
    Press("PrivacyAcceptButton");
    EXPECT_EQ(prefs().GetInt(keys::PrivacyStep), 1);
    EXPECT_THAT(ShownPanels(), ElementsAre("ProfilePanel"));

    Press("ProfileConfirmButton");
    EXPECT_EQ(prefs().GetInt(keys::PrivacyStep), 2);
    EXPECT_THAT(ShownPanels(), ElementsAre("ProfileSummaryPanel"));

    Press("SummaryContinueButton");
    EXPECT_THAT(ShownPanels(), ElementsAre("MainMenuPanel"));
}

// The pair holds the stored value of First and the panel that Play should open for it.
class PlayTest : public MenuSceneFixture, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(PlayTest, PlayOpensTheModePanelUntilTheFirstMissionThenTheGarage) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    // Written after Open() on purpose: a First of 2 found at start already opens the garage and is
    // raised to 3, so the press would no longer be tested with 2.
    prefs().SetInt(keys::First, GetParam().first);
    Press("PlayButton");
    EXPECT_THAT(ShownPanels(), ElementsAre(GetParam().second));
}

// Only 0 leads to the mode panel; the values 1 to 3 all lead to the garage.
INSTANTIATE_TEST_SUITE_P(FirstRunProgress, PlayTest,
                         ::testing::Values(std::pair{0, "ModePanel"}, std::pair{1, "GaragePanel"},
                                           std::pair{2, "GaragePanel"}, std::pair{3, "GaragePanel"}));

TEST_F(MainMenuTest, StoryModeLeadsToTheLevelsAndBackSteps) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    // First is not stored here, so Play goes to the mode panel, which holds the story button.
    Press("PlayButton");
    Press("StoryModeButton");
    EXPECT_THAT(ShownPanels(), ElementsAre("LevelPanel"));
    Press("LevelBackButton");
    EXPECT_THAT(ShownPanels(), ElementsAre("ModePanel"));
}

TEST_F(MainMenuTest, PanelSwitchWithNoPanelOnlyHidesThem) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    // A null panel is a valid argument: the panels are hidden and none is shown in their place.
    menu().gotonextPanel(nullptr);
    EXPECT_THAT(ShownPanels(), ElementsAre());
}

// ---- extra coins --------------------------------------------------------------------

TEST_F(MainMenuTest, EachWatchedRewardedAdPaysFiveHundredCoins) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    // Two rounds show that a second ad can be watched and is paid again: 500 + 500 = 1000 after
    // the first, 1500 after the second.
    for (int watched = 1; watched <= 2; ++watched) {
        Press("ExtraCoinsButton");
        ASSERT_EQ(Showing(), AdKind::Rewarded) << "ad " << watched;
        ASSERT_TRUE(sdk.Watch());
        // The payment comes a moment after the ad ends, so time must pass before the balance is
        // read.
        RunFor(0.6);
        EXPECT_EQ(prefs().GetInt(keys::TotalCash), 500 + 500 * watched);
    }
    EXPECT_EQ(menu().TotalCoin->text, "1500");
}

// A reward that arrives once the menu is gone (the play scene was chosen
// meanwhile) reaches nothing: the old menu is freed.
TEST_F(MainMenuTest, ARewardAfterLeavingTheMenuChangesNothing) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("ExtraCoinsButton");
    ASSERT_TRUE(sdk.Watch());
    // The scene changes straight after the ad was watched, before the payment has had time to
    // arrive. The second that follows gives a late payment room to show up.
    engine.scenes.LoadScene("GamePlay");
    RunFor(1);
    EXPECT_EQ(SceneName(), "GamePlay");
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 500);
}

TEST_F(MainMenuTest, ClosingTheAdEarlyPaysNothing) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("ExtraCoinsButton");
    ASSERT_EQ(Showing(), AdKind::Rewarded);
    // Close() ends the ad without the reward that Watch() earns. The wait afterwards makes sure
    // that no delayed payment follows.
    ASSERT_TRUE(sdk.Close());
    RunFor(1);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 500);
    EXPECT_EQ(menu().TotalCoin->text, "500");
}

TEST_F(MainMenuTest, WithoutInternetTheNoticeShowsForTwoSecondsAndNoAdIsAsked) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    // The connection is cut only after Open(), when the ads have loaded. That no ad appears is
    // therefore due to the check made on the press, not to an empty ad slot.
    engine.device.internetReachable = false;
    Press("ExtraCoinsButton");
    EXPECT_TRUE(menu().noNetPanel->activeInHierarchy());
    EXPECT_EQ(Showing(), std::nullopt);
    // The two waits lie on either side of the 2 s limit: still shown at 1.9 s, gone at 2.1 s.
    RunFor(1.9);
    EXPECT_TRUE(menu().noNetPanel->activeInHierarchy());
    RunFor(0.2);
    EXPECT_FALSE(menu().noNetPanel->activeInHierarchy());
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 500);
}

TEST_F(MainMenuTest, WithNoRewardedAdToShowNothingHappens) {
    // Set before Open(), so that the loading done at start finds no rewarded ad. The device is
    // still online, which is why the notice must stay hidden too.
    sdk.SetFill(AdKind::Rewarded, false);
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("ExtraCoinsButton");
    RunFor(1);
    EXPECT_EQ(Showing(), std::nullopt);
    EXPECT_FALSE(menu().noNetPanel->activeInHierarchy());
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 500);
}

// ---- profile tabs ---------------------------------------------------------------------

TEST_F(MainMenuTest, EachProfileTabShowsOnlyItsSubPanelAndHighlight) {
    prefs().SetInt(keys::PrivacyStep, 1);
    Open();
    // The form opens on tab 0, and the loop below relies on that.
    ASSERT_EQ(On(menu().ProfilePanels), std::vector<int>{0});
    struct Tab {
        const char* button;
        int index;
    };
    // The order starts away from tab 0 and returns to it last, so each press has to switch one tab
    // off and another on.
    for (Tab tab : {Tab{"FlagTabButton", 3}, Tab{"AgeTabButton", 1}, Tab{"AvatarTabButton", 2},
                    Tab{"NameTabButton", 0}}) {
        Press(tab.button);
        EXPECT_EQ(On(menu().ProfilePanels), std::vector<int>{tab.index}) << tab.button;
        EXPECT_EQ(On(menu().ProfileGold), std::vector<int>{tab.index}) << tab.button;
    }
}

// ---- share, links, quit ---------------------------------------------------------------

TEST_F(MainMenuTest, ShareOffersTheStorePageWithTheGamesMessage) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("ShareButton");
    ASSERT_EQ(engine.share.shared().size(), 1u);
    EXPECT_EQ(engine.share.shared()[0].subject, "Check out this awesome game!");
    // The text is the fixed message, a line break and then the link from the menu data, so a
    // changed link needs no change here.
    EXPECT_EQ(engine.share.shared()[0].text,
              "Hey! Download this game from the Play Store:\n" + MainMenuContent::Load().shareLink);
}

TEST_F(MainMenuTest, LinkButtonsOpenTheirOwnAddressesAndQuitAsksToQuit) {
    MainMenuContent content = MainMenuContent::Load();
    Open();
    Press("PrivacyPolicyButton");
    // The policy button was pressed with the privacy panel open, as nothing is stored. The
    // remaining buttons are pressed from the main menu panel, so the switch is made by hand.
    menu().gotonextPanel(menu().mainMenuPanel);
    Press("RateButton");
    Press("MoreGamesButton");
    // The list is compared in order and in full: each press opens one address, and no button opens
    // that of another.
    EXPECT_THAT(engine.device.openedUrls,
                ElementsAre(content.privacyPolicyLink, content.storeLink, content.moreGamesLink));
    EXPECT_FALSE(engine.device.quitRequested);
    Press("QuitButton");
    EXPECT_TRUE(engine.device.quitRequested);
}

}  // namespace
}  // namespace brenko
