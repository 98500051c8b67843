/*
 * Checks what the main menu does when its scene starts on a given store: the panel it opens, the
 * coin balance, control scheme, music, quality level, banners and garage set. Values go into the
 * store before Open(), because the scene reads them while starting; button presses or a scene
 * reload then show what changes afterwards. The control scheme and the device class are static
 * members outside the engine, so tests that depend on them set them first.
 */
#include <gmock/gmock.h>

#include "MenuSceneFixture.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "platform/kits/VehicleKitSettings.h"
#include "progress/Keys.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using MobileController = VehicleKitSettings::MobileController;
using MainMenuTest = MenuSceneFixture;

// ---- the opening panel ---------------------------------------------------

struct OpeningCase {
    const char* name;
    // An empty optional leaves the key unwritten, which keeps a missing key apart from a stored 0.
    std::optional<int> pp, first;
    std::vector<std::string> shown;
    int firstAfter;

    // GoogleTest finds this by argument-dependent lookup and prints the case name on failure
    // instead of the raw bytes.
    friend void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
};

class OpeningPanelTest : public MenuSceneFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningPanelTest, FollowsTheFirstRunStepsAndOpensTheGarageOnce) {
    const OpeningCase& c = GetParam();
    // Both keys must be in place before Open(), since the panel is chosen during the first frames.
    if (c.pp) prefs().SetInt(keys::PrivacyStep, *c.pp);
    if (c.first) prefs().SetInt(keys::First, *c.first);
    Open();
    EXPECT_EQ(ShownPanels(), c.shown);
    EXPECT_EQ(prefs().GetInt(keys::First), c.firstAfter);
}

// The garage needs both steps at 2: it then opens and First moves from 2 to 3. With the privacy
// step at 0 or 1 an earlier panel is shown and First stays 2, so the garage is still due on a
// later start.
INSTANTIATE_TEST_SUITE_P(
    Steps, OpeningPanelTest,
    ::testing::Values(OpeningCase{"Fresh", {}, {}, {"PrivacyPanel"}, 0},
                      OpeningCase{"PrivacyAccepted", 1, {}, {"ProfilePanel"}, 0},
                      OpeningCase{"ProfileDoneFirstWinGoneOn", 2, 2, {"GaragePanel"}, 3},
                      OpeningCase{"ProfilePendingKeepsTheGarageForLater", 1, 2, {"ProfilePanel"}, 2},
                      OpeningCase{"PrivacyPendingKeepsTheGarageForLater", 0, 2, {"PrivacyPanel"}, 2},
                      OpeningCase{"ProfileDoneGarageSeen", 2, 3, {"MainMenuPanel"}, 3},
                      OpeningCase{"ProfileDoneNeverPlayed", 2, {}, {"MainMenuPanel"}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, GarageOpensOnlyOnTheFirstMenuStartAfterGoingOn) {
    prefs().SetInt(keys::PrivacyStep, 2);
    prefs().SetInt(keys::First, 2);
    Open();
    ASSERT_THAT(ShownPanels(), ElementsAre("GaragePanel"));
    // The reload keeps the store, where First is now 3, so the same privacy step leads to the main
    // menu this time.
    engine.scenes.LoadScene("MainMenu");
    Frames(2);
    EXPECT_THAT(ShownPanels(), ElementsAre("MainMenuPanel"));
}

// ---- coins -----------------------------------------------------------------

struct GrantCase {
    const char* name;
    // Empty means no balance was ever stored, which is a different case from a balance of 0.
    std::optional<int> stored;
    int balance;

    friend void PrintTo(const GrantCase& c, std::ostream* os) { *os << c.name; }
};

class StartingGrantTest : public MenuSceneFixture, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(StartingGrantTest, OnlyAFreshInstallGetsTheStartingCoins) {
    if (GetParam().stored) prefs().SetInt(keys::TotalCash, *GetParam().stored);
    Open();
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), GetParam().balance);
    // The label is compared as well as the store, so a grant that reached just one of them fails.
    EXPECT_EQ(menu().TotalCoin->text, std::to_string(GetParam().balance));
}

// The missing key decides the grant, not a zero balance: no key gives 500, while a stored 0 stays
// 0 and 3250 is left as it is.
INSTANTIATE_TEST_SUITE_P(Balances, StartingGrantTest,
                         ::testing::Values(GrantCase{"Fresh", {}, 500}, GrantCase{"AllSpent", 0, 0},
                                           GrantCase{"Earned", 3250, 3250}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, EarnedCoinsSurviveAMenuRestart) {
    Open();
    // On a fresh store the start grants 500 and this reward adds another 500, hence the 1000
    // below.
    menu().extraCoinreward();
    ASSERT_EQ(prefs().GetInt(keys::TotalCash), 1000);
    engine.scenes.LoadScene("MainMenu");
    Frames(2);
    // A second starting grant would read 1500 here, and a reset balance 500.
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 1000);
    EXPECT_EQ(menu().TotalCoin->text, "1000");
}

// ---- control schemes ---------------------------------------------------------

struct ControlCase {
    const char* name;
    std::optional<int> stored;
    // The kit setting is static and outlives a test, so each case sets it. Where a scheme should
    // be applied it differs from kitAfter, so a start that leaves the kit alone fails; in the
    // out-of-range case the two are equal to show that nothing was written.
    MobileController kitBefore;
    std::vector<int> highlighted;
    MobileController kitAfter;
    int storedAfter;

    friend void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }
};

class StoredControlTest : public MenuSceneFixture, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(StoredControlTest, AppliesTheStoredSchemeToHighlightKitAndStore) {
    const ControlCase& c = GetParam();
    if (c.stored) prefs().SetInt(keys::Control, *c.stored);
    VehicleKitSettings::mobileController = c.kitBefore;
    Open();
    // On() returns the index of each entry switched on, so comparing whole lists also proves that
    // the other highlights are off.
    EXPECT_EQ(On(menu().Selectedcontrol), c.highlighted);
    EXPECT_EQ(VehicleKitSettings::mobileController, c.kitAfter);
    EXPECT_EQ(prefs().GetInt(keys::Control), c.storedAfter);
}

// A scheme outside the three applies nothing: no highlight, the kit as it
// was, the stored value left.
INSTANTIATE_TEST_SUITE_P(
    Schemes, StoredControlTest,
    ::testing::Values(
        ControlCase{"Absent", {}, MobileController::Gyro, {0}, MobileController::SteeringWheel, 0},
        ControlCase{"Steering", 0, MobileController::Gyro, {0}, MobileController::SteeringWheel, 0},
        ControlCase{"Buttons", 1, MobileController::Gyro, {1}, MobileController::TouchScreen, 1},
        ControlCase{"Tilt", 2, MobileController::SteeringWheel, {2}, MobileController::Gyro, 2},
        ControlCase{"OutOfRange", 3, MobileController::Gyro, {}, MobileController::Gyro, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenuTest, SchemeButtonsMoveTheOneHighlightAndStoreTheirScheme) {
    // Step 2 is past the privacy and profile panels, so the start lands on the main menu.
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("SettingsButton");
    struct Step {
        const char* button;
        int scheme;
        MobileController controller;
    };
    // With no stored scheme the start highlights 0, so beginning with 2 and ending with 0 makes
    // each press a real change.
    for (Step step : {Step{"TiltButton", 2, MobileController::Gyro},
                      Step{"ButtonsButton", 1, MobileController::TouchScreen},
                      Step{"SteeringButton", 0, MobileController::SteeringWheel}}) {
        Press(step.button);
        EXPECT_EQ(On(menu().Selectedcontrol), std::vector<int>{step.scheme}) << step.button;
        EXPECT_EQ(prefs().GetInt(keys::Control), step.scheme) << step.button;
        EXPECT_EQ(VehicleKitSettings::mobileController, step.controller) << step.button;
    }
}

// ---- music -------------------------------------------------------------------

TEST_F(MainMenuTest, WithoutStoredMusicTheSliderIsFullAndStoredButTheVolumeIsLeft) {
    // 0.3 differs from the slider's full value, so a start that copied the slider into the master
    // volume would be noticed.
    engine.masterVolume = 0.3f;
    Open();
    EXPECT_FLOAT_EQ(menu().musicSlider->value, 1);
    // HasKey proves that the 1 was written, rather than being a fallback for a missing key.
    ASSERT_TRUE(prefs().HasKey(keys::Music));
    EXPECT_FLOAT_EQ(prefs().GetFloat(keys::Music), 1);
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.3f);
}

TEST_F(MainMenuTest, StoredMusicSetsEverySoundWhileTheSliderSetsOnlyTheMusic) {
    prefs().SetFloat(keys::Music, 0.4f);
    Open();
    EXPECT_FLOAT_EQ(menu().musicSlider->value, 0.4f);
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.4f);
    // The stored 0.4 went to the master volume alone; the music source is still at full volume
    // until the slider moves.
    EXPECT_FLOAT_EQ(menu().bgmusic->volume, 1);

    menu().musicSlider->SetValue(0.7f);
    EXPECT_FLOAT_EQ(menu().bgmusic->volume, 0.7f);
    EXPECT_FLOAT_EQ(prefs().GetFloat(keys::Music), 0.7f);
    // After the slider moves to 0.7 the source and the store follow, while the master volume keeps
    // its 0.4.
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.4f);
}

TEST_F(MainMenuTest, MenuMusicPlaysAndButtonsClick) {
    Open();
    EXPECT_TRUE(menu().bgmusic->isPlaying());
    // Counting from here leaves out any click sound played during the start. The fresh store has
    // opened the privacy panel, which is where the accept button is needed.
    int clicks = menu().Click->timesPlayed();
    Press("PrivacyAcceptButton");
    EXPECT_EQ(menu().Click->timesPlayed(), clicks + 1);
}

// ---- quality and banners ---------------------------------------------------------

class QualityTest : public MenuSceneFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(QualityTest, LowMemoryPhonesGetTheLowQualityLevel) {
    Splash::Device = GetParam().first;
    // 5 is neither of the expected levels, so the test passes only if the start sets the level
    // itself.
    engine.device.qualityLevel = 5;
    Open();
    EXPECT_EQ(engine.device.qualityLevel, GetParam().second);
}

// Each pair is the device class and the expected quality level: class 0 gets level 0, classes 1
// and 2 both get level 2.
INSTANTIATE_TEST_SUITE_P(DeviceClasses, QualityTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 2}, std::pair{2, 2}));

TEST_F(MainMenuTest, StartShowsTheTopBannersAndNotTheRectangle) {
    Open();
    EXPECT_TRUE(BannerShown(AdPosition::TopLeft));
    EXPECT_TRUE(BannerShown(AdPosition::TopRight));
    EXPECT_FALSE(BannerShown(AdPosition::BottomLeft));
}

TEST_F(MainMenuTest, SettingsShowTheRectangleBannerUntilLeft) {
    prefs().SetInt(keys::PrivacyStep, 2);
    Open();
    Press("SettingsButton");
    // The simulated ads SDK answers in the next frame, so the banner needs frames to appear after
    // the press.
    Frames(2);
    EXPECT_TRUE(BannerShown(AdPosition::BottomLeft));
    Press("SettingsBackButton");
    Frames(1);
    EXPECT_FALSE(BannerShown(AdPosition::BottomLeft));
    EXPECT_THAT(ShownPanels(), ElementsAre("MainMenuPanel"));
}

// ---- the garage set and the controller -----------------------------------------------

TEST_F(MainMenuTest, StartPutsACopyOfTheGarageSetInTheScene) {
    Open();
    GameObject* garageTemplate = menu().Garage;
    // The template sits in the scene too, switched off and with the same name as its copy, so a
    // search by name should find exactly two objects.
    std::vector<GameObject*> sets;
    for (GameObject* o : engine.objects())
        if (o->name == garageTemplate->name) sets.push_back(o);
    // This has to stop the test on failure, because the next line indexes both entries.
    ASSERT_EQ(sets.size(), 2u);
    // The search order is not relied on: whichever entry is not the template is the copy.
    GameObject* copy = sets[0] == garageTemplate ? sets[1] : sets[0];
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_FALSE(garageTemplate->activeInHierarchy());
    EXPECT_EQ(MainMenu::Instance, &menu());
}

}  // namespace
}  // namespace brenko
