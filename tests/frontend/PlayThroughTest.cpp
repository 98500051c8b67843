#include <gtest/gtest.h>

#include "frontend/PlayThroughFixture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/VehicleKitSettings.h"
#include "startup/Splash.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {

using Hands = PlayThroughFixture::Hands;

// The player with the keys and the mouse.
class PlayThroughTest : public PlayThroughFixture {};

// The same player with the hands of the test's parameter.
class PlayThroughByHandTest : public PlayThroughFixture, public ::testing::WithParamInterface<Hands> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(UseHands(GetParam())); }
};

std::string HandsName(const ::testing::TestParamInfo<Hands>& info) {
    switch (info.param) {
        case Hands::KeysAndMouse: return "KeysAndMouse";
        case Hands::Pad: return "Pad";
        case Hands::Fingers: return "Fingers";
    }
    return "";
}

TEST_F(PlayThroughTest, FromTheStartUpScreenThroughTheProfileAndMenuIntoMission0ByMouse) {
    game.Boot();
    WindowRun(14);
    ASSERT_EQ(Scene(), "MainMenu");

    ClickOn("PrivacyAcceptButton");
    ClickOn("NameInput");
    Type("Mira");
    ClickOn("AvatarTabButton");
    ClickOn("AvatarButton2");
    ClickOn("FlagTabButton");
    ClickOn("FlagButton1");
    ClickOn("AgeTabButton");
    ClickOn("AgeButton3");
    ClickOn("ProfileConfirmButton");
    EXPECT_EQ(prefs().GetString("Name"), "Mira");
    ClickOn("SummaryContinueButton");
    ClickOn("PlayButton");
    ClickOn("StoryModeButton");
    ClickOn("Level1Button");

    // The interstitial before the mission: its close control, then the load.
    WindowRun(2.2);
    ASSERT_TRUE(sdk.Showing().has_value());
    WindowRun(SimulatedAdsSdk::kAdSeconds);
    SDL_FRect close = AdsView::CloseControl(kWindow);
    Click({close.x + close.w / 2, close.y + close.h / 2});
    WindowFrames(2);
    EXPECT_FALSE(sdk.Showing().has_value());
    WindowRun(6);
    ASSERT_EQ(Scene(), "GamePlay");

    // After the opening the player drives: the throttle moves the car.
    WindowRun(13);
    CarController* car = CarController::activePlayerVehicle.get();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->engineRunning());
    Vec3 before = car->transform().position();
    HoldKey(SDL_SCANCODE_UP, true);
    WindowRun(2);
    HoldKey(SDL_SCANCODE_UP, false);
    EXPECT_GT((car->transform().position() - before).Length(), 5);
    ClickOn("ExitButton");
    EXPECT_FALSE(car->engineRunning());
}

// The whole of mission 0 as a person plays it at the window: presses where
// the buttons are drawn, the hands' steering to drive and walk into the trigger
// volumes (whose reports come from the physics step alone), on to the victory
// panel; then the garage that the first victory opens, and back into the
// missions from it.
TEST_P(PlayThroughByHandTest, FromTheStartUpScreenThroughMission0ToItsVictoryAndTheGarage) {
    game.Boot();
    WindowRun(14);
    ClickOn("PrivacyAcceptButton");
    // A name is typed on a keyboard (a phone's on screen); with a pad alone
    // the player goes on without one.
    if (hands != Hands::Pad) {
        ClickOn("NameInput");
        Type("Mira");
    }
    ClickOn("ProfileConfirmButton");
    ClickOn("SummaryContinueButton");
    ClickOn("PlayButton");
    ClickOn("StoryModeButton");
    ClickOn("Level1Button");
    WatchAdToItsEnd();
    WindowRun(6);
    ASSERT_EQ(Scene(), "GamePlay");

    // The opening, skipped with its button under the caption.
    WindowRun(1);
    // The skip is paid with a rewarded ad, watched to its end.
    ClickOn("SkipButton");
    WatchAdToItsEnd();
    ASSERT_TRUE(Within(5, [&] { return Driving(); }));

    // Drive through the in-car talk and the convoy to the warehouse.
    GameObject* carTalk = engine.FindWithTag("CarTalk");
    ASSERT_NE(carTalk, nullptr);
    Ref<GameObject> talk = carTalk;
    EXPECT_TRUE(HeadFor("CarTalk", [&] { return !talk || !talk->activeInHierarchy(); }));
    EXPECT_TRUE(HeadFor("Midpoint", [&] { return !Driving(); })) << "the car never reached the mission point";

    // On foot into the warehouse door; the middle scene plays out.
    ASSERT_TRUE(HeadFor("Mid2", [&] { return Shown("SkipMidButton"); }, 30)) << "Brenko never reached the door";
    WindowRun(12);
    ASSERT_FALSE(Shown("SkipMidButton"));

    // Back to the car: its door point shows the get-in button.
    ASSERT_NO_FATAL_FAILURE(GetIn());

    // To the pier; the end scene; the victory panel.
    ASSERT_TRUE(HeadFor("EndAniamtion", [&] { return !Driving() || Shown("VictoryPanel"); }, 60));
    ASSERT_TRUE(Within(20, [&] { return Shown("VictoryPanel"); }));
    // The victory comes with an interstitial over the panel.
    WatchAdToItsEnd();
    ClickOn("NextButton");
    WindowRun(3);
    if (sdk.Showing()) WatchAdToItsEnd();
    WindowRun(6);
    ASSERT_EQ(Scene(), "MainMenu");

    // The first victory opens the garage: a rim bought with the prize, the
    // vehicle chosen, on to the missions.
    ASSERT_TRUE(Shown("GarageBuyButton") || Shown("GarageSelectButton"));
    ClickOn("RimTabButton");
    ClickOn("SparrowRimButton1");
    ASSERT_TRUE(Shown("GarageBuyButton"));
    int coins = prefs().GetInt(keys::TotalCash);
    ClickOn("GarageBuyButton");
    EXPECT_LT(prefs().GetInt(keys::TotalCash), coins);
    EXPECT_FALSE(Named("SparrowRimLock1")->activeSelf());
    // The select button steps through the five panels (an interstitial on
    // the way to two of them), then leaves for the missions.
    ClickOn("VehicleTabButton");
    for (int panel = 0; panel < 5; ++panel) {
        ClickOn("GarageSelectButton");
        WindowFrames(3);
        if (sdk.Showing()) WatchAdToItsEnd();
    }
    WindowRun(1);
    EXPECT_TRUE(Shown("StoryModeButton"));
}

// Mission 4's first fight as a person plays it: the car is locked until
// the three soldiers are down; Brenko walks at them and fires once the
// nearest is within his weapon's range, until the car opens again.
TEST_P(PlayThroughByHandTest, AFightWonByWalkingAtTheSoldiersAndFiring) {
    LevelSelection::LevelNo = 4;
    Splash::Device = 2;
    game.StartOn("GamePlay");
    WindowRun(17);
    if (Shown("Instruction5CloseButton")) ClickOn("Instruction5CloseButton");
    GameObject* brenko = GameManager::Instance->Brenko;
    Ref<GameObject> door = GameManager::Instance->playerCs->carEnterCheckPoint;
    ASSERT_FALSE(door->activeSelf());
    EXPECT_TRUE(FightUntilDown({"Enemy4_0", "Enemy4_1", "Enemy4_2"})) << "a soldier still stands";
    WindowRun(0.5);
    EXPECT_FALSE(brenko->GetComponent<Health>()->dead());
    EXPECT_TRUE(door->activeSelf()) << "the car did not open";
    EXPECT_TRUE(GameManager::Instance->TpsCanvas->gameObject()->activeInHierarchy()) << "no health on the screen";
    EXPECT_TRUE(Shown("FireButton"));
}

// Mission 1 as a person plays it at the window, from its opening to its
// victory: on foot to the car, the drive to the market, on foot into the
// back alley, the chase to the bridge, the kill-or-spare choice by click.
TEST_P(PlayThroughByHandTest, Mission1FromItsOpeningToItsVictory) {
    ASSERT_NO_FATAL_FAILURE(StartMission(1));
    WindowRun(14.1);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("Midpoint", [&] { return !Driving(); }, 90)) << "the car never reached the market";
    ASSERT_TRUE(HeadFor("Mid2", [&] { return Shown("SkipMidButton"); }, 30)) << "Brenko never reached the alley";
    WindowRun(12.5);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("EndAniamtion", [&] { return !Driving() || Shown("KillButton"); }, 90))
        << "the chase never reached the bridge";
    ASSERT_TRUE(Within(20, [&] { return Shown("KillButton"); }));
    ClickOn("KillButton");
    ASSERT_TRUE(Within(15, [&] { return Shown("VictoryPanel"); }));
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(1)), 1);
}

// Mission 2 after the kill choice: on foot to the car, the drive to the
// rooftops, up the stairs, the safe's puzzle answered by click, back to the
// car and on to the lot.
TEST_P(PlayThroughByHandTest, Mission2FromItsOpeningThroughThePuzzleToItsVictory) {
    prefs().SetInt(keys::Chip, 0);
    ASSERT_NO_FATAL_FAILURE(StartMission(2));
    WindowRun(15.1);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("Midpoint", [&] { return !Driving(); }, 90)) << "the car never reached the rooftops";
    ASSERT_TRUE(HeadFor("Mid2", [&] { return CutSceneView::Playing(engine) != nullptr; }, 30))
        << "Brenko never reached the stairs";
    ASSERT_TRUE(Within(15, [&] { return Shown("PuzzleAnswer1"); }));
    ClickOn("PuzzleAnswer1");
    ASSERT_TRUE(Within(5, [&] { return !Shown("PuzzlePanel"); }));
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("EndAniamtion", [&] { return !Driving() || Shown("VictoryPanel"); }, 90))
        << "the car never reached the lot";
    ASSERT_TRUE(Within(25, [&] { return Shown("VictoryPanel"); }));
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(2)), 1);
}

// Mission 2 after the spare choice: no opening, after the red car to the
// hideout, the swapped car to the docks, and there the bomber on foot; his
// death ends the mission.
TEST_P(PlayThroughByHandTest, Mission2AfterTheSpareChoiceThroughTheBombersDeathToItsVictory) {
    prefs().SetInt(keys::Chip, 1);
    ASSERT_NO_FATAL_FAILURE(StartMission(2));
    WindowFrames(2);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("Mid3Spare", [&] { return !Driving(); }, 90)) << "the car never reached the hideout";
    ASSERT_TRUE(Within(20, [&] { return SceneOver(); }));
    ASSERT_NO_FATAL_FAILURE(GetIn("the swapped car"));
    ASSERT_TRUE(HeadFor("EndAniamtion", [&] { return !Driving(); }, 90)) << "the car never reached the docks";
    ASSERT_TRUE(Within(5, [&] { return GameManager::Instance->EmenyMan->activeInHierarchy(); }));
    EXPECT_EQ(CutSceneView::Playing(engine), nullptr) << "the end scene's storyboard hides the fight at the docks";
    ASSERT_TRUE(FightUntilDown({"EmenyMan"})) << "the bomber still stands";
    ASSERT_TRUE(Within(25, [&] { return Shown("VictoryPanel"); }));
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(2)), 1);
}

// Mission 3 as a person plays it: to the car, the drive to the old town, on
// foot into the chapel, the six gunmen, the scene after them, then Tormel.
TEST_P(PlayThroughByHandTest, Mission3FromItsOpeningThroughTheGunmenAndTormelToItsVictory) {
    ASSERT_NO_FATAL_FAILURE(StartMission(3));
    WindowRun(13.1);
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("Midpoint", [&] { return !Driving(); }, 90)) << "the car never reached the old town";
    ASSERT_TRUE(HeadFor("Mid2", [&] { return CutSceneView::Playing(engine) != nullptr; }, 30))
        << "Brenko never reached the chapel";
    ASSERT_TRUE(Within(15, [&] { return SceneOver(); }));
    ASSERT_TRUE(FightUntilDown({"Enemy3_0", "Enemy3_1", "Enemy3_2", "Enemy3_3", "Enemy3_4", "Enemy3_5"}, 90))
        << "a gunman still stands";
    Ref<GameObject> tormel = GameManager::Instance->Tormel;
    ASSERT_TRUE(Within(20, [&] { return tormel->activeInHierarchy() && !CutSceneView::Playing(engine); }));
    ASSERT_TRUE(FightUntilDown({"Tormel"})) << "Tormel still stands";
    ASSERT_TRUE(Within(25, [&] { return Shown("VictoryPanel"); }));
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(3)), 1);
}

// Mission 4 as a person plays it: the three soldiers by the locked car, the
// drive up to the fortress and its three, the middle scene, the last three
// among the traffic; a refill only when Brenko is worn down.
TEST_P(PlayThroughByHandTest, Mission4ThroughAllItsFightsToItsVictory) {
    ASSERT_NO_FATAL_FAILURE(StartMission(4));
    WindowRun(16.1);
    ASSERT_TRUE(FightUntilDown({"Enemy4_0", "Enemy4_1", "Enemy4_2"})) << "a soldier by the car still stands";
    ASSERT_NO_FATAL_FAILURE(GetIn());
    ASSERT_TRUE(HeadFor("Midpoint", [&] { return !Driving(); }, 90)) << "the car never reached the fortress";
    ASSERT_TRUE(FightUntilDown({"Enemy4_3", "Enemy4_4", "Enemy4_5"})) << "a soldier at the fortress still stands";
    ASSERT_TRUE(Within(20, [&] { return CutSceneView::Playing(engine) != nullptr; }));
    ASSERT_TRUE(Within(20, [&] { return SceneOver(); }));
    ASSERT_TRUE(FightUntilDown({"Enemy4_6", "Enemy4_7", "Enemy4_8"}, 90)) << "a soldier among the traffic still stands";
    EXPECT_FALSE(GameManager::Instance->Brenko->GetComponent<Health>()->dead());
    ASSERT_TRUE(Within(25, [&] { return Shown("VictoryPanel"); }));
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(4)), 1);
}

// The stored control scheme's on-screen controls are drawn while driving
// and worked by mouse: held on the gas pedal the car goes, held right of the
// wheel's middle it turns right; the in-play "Controls" button switches the
// scheme and with it the controls drawn.
TEST_F(PlayThroughTest, TheOnScreenControlsOfTheStoredSchemeDriveTheCarByMouse) {
    prefs().SetInt(keys::Control, 0);
    ASSERT_TRUE(game.StartOn("GamePlay"));
    WindowRun(13);
    ASSERT_TRUE(Driving());
    auto drawn = [&](Layout::HudItem::Show show) -> std::optional<SDL_FRect> {
        for (const HudView::Control& c : renderer.controls())
            if (c.show == show) return c.rect;
        return std::nullopt;
    };
    using Show = Layout::HudItem::Show;
    ASSERT_TRUE(drawn(Show::Wheel) && drawn(Show::Pedals));
    EXPECT_FALSE(drawn(Show::Steer));

    auto mouse = [&](Uint32 type, SDL_FPoint at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion.x = int(at.x), e.motion.y = int(at.y);
        else e.button.button = SDL_BUTTON_LEFT, e.button.x = int(at.x), e.button.y = int(at.y);
        return controls.Handle(e, renderer.controls(), placed, false);
    };
    CarController* car = CarController::activePlayerVehicle.get();
    Vec3 before = car->transform().position();
    SDL_FRect pedals = *drawn(Show::Pedals);
    ASSERT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, {pedals.x + pedals.w * 0.9f, pedals.y + pedals.h / 2}));
    WindowFrames(90);
    EXPECT_GT(car->speed, 10) << "the gas pedal did not speed the car up";
    EXPECT_GT((car->transform().position() - before).Length(), 5);
    mouse(SDL_MOUSEBUTTONUP, {pedals.x, pedals.y});
    WindowFrames(1);
    EXPECT_EQ(engine.input.GetAxis("Vertical"), 0) << "the throttle stays on after letting go";

    float yaw = car->transform().rotation().ToEuler().y;
    SDL_FRect wheel = *drawn(Show::Wheel);
    ASSERT_TRUE(mouse(SDL_MOUSEBUTTONDOWN, {wheel.x + wheel.w / 2, wheel.y + wheel.h / 2}));
    mouse(SDL_MOUSEMOTION, {wheel.x + wheel.w, wheel.y + wheel.h / 2});
    WindowFrames(20);
    EXPECT_GT(engine.input.GetAxis("Horizontal"), 0.9f);
    EXPECT_NE(car->transform().rotation().ToEuler().y, yaw) << "the wheel did not turn the car";
    mouse(SDL_MOUSEBUTTONUP, {wheel.x, wheel.y});

    // The in-play button steps to the next scheme: arrow buttons.
    ClickOn("ControlButton");
    WindowFrames(1);
    EXPECT_EQ(VehicleKitSettings::mobileController, VehicleKitSettings::MobileController::SteeringWheel);
    ClickOn("ControlButton");
    WindowFrames(1);
    EXPECT_EQ(VehicleKitSettings::mobileController, VehicleKitSettings::MobileController::TouchScreen);
    EXPECT_TRUE(drawn(Show::Steer));
    EXPECT_FALSE(drawn(Show::Wheel));
}

// Every mission is won with the keys and the mouse, and with a pad alone;
// fingers alone play them too.
INSTANTIATE_TEST_SUITE_P(EveryHand, PlayThroughByHandTest,
                         ::testing::Values(Hands::KeysAndMouse, Hands::Pad, Hands::Fingers), HandsName);

}  // namespace

}  // namespace brenko
