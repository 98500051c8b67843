#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/AdsView.h"
#include "frontend/CutSceneView.h"
#include "frontend/Font.h"
#include "frontend/FrameRenderer.h"
#include "frontend/KeyControls.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/OnScreenControls.h"
#include "frontend/Storyboards.h"
#include "frontend/PointerInput.h"
#include "frontend/world3d/World3D.h"
#include "menu/LevelSelection.h"
#include "mission/GameManager.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CharacterWalker.h"
#include "platform/kits/Health.h"
#include "platform/kits/Weapon.h"
#include "startup/Splash.h"
#include "platform/kits/VehicleKitSettings.h"
#include "progress/Keys.h"
#include "support/GameFixture.h"
#include "support/Steering.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {

constexpr SDL_Point kWindow{1280, 720};

// A player at the window, with the mouse only: every click lands where the
// shipped layout drew the element, and goes through the pointer's path. The
// window shows the world in 3D, as it does by default.
class PlayThroughTest : public GameFixture {
protected:
    PlayThroughTest() { renderer.Use3D(&world3d); }

    // The window's frame: the keys, the on-screen controls and the pointer,
    // the engine's frame, the picture (which a player steering along may
    // glance at only every few frames).
    void WindowFrames(int count, bool look = true) {
        for (int i = 0; i < count; ++i) {
            keys.Apply(engine, pointer.focused(engine) != nullptr);
            controls.Apply(engine);
            pointer.EndFrame(engine);
            engine.Frame(kFrame);
        }
        if (look) placed = renderer.Draw(canvas.painter(), engine, &sdk, pointer.focused(engine));
    }
    void WindowRun(double seconds) { WindowFrames(int(seconds / kFrame + 0.5)); }

    // The element drawn for the object of that name, if it is on screen.
    const PlacedElement* OnScreen(const std::string& name) const {
        const PlacedElement* element = nullptr;
        for (const PlacedElement& e : placed)
            if (e.object->name == name && !e.insideButton) element = &e;
        return element;
    }

    // Clicks the centre of the element drawn for the object of that name.
    void ClickOn(const std::string& name) {
        const PlacedElement* element = OnScreen(name);
        ASSERT_NE(element, nullptr) << name << " is not on screen";
        Click({element->rect.x + element->rect.w / 2, element->rect.y + element->rect.h / 2});
    }

    // A finger on (or off) a key, as the window's events bring it.
    void HoldKey(SDL_Scancode code, bool down) {
        if (held.count(code) == size_t(down)) return;
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(code);
        keys.Handle(event, engine);
        if (down) held.insert(code);
        else held.erase(code);
    }
    void LetGo() {
        for (SDL_Scancode code : {SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT})
            HoldKey(code, false);
    }

    // Steers with the arrow keys towards the shown object tagged `tag`, a
    // trigger volume, until the physics reports have moved the mission on
    // (`done`) or the time runs out; a popup on the way is closed with its
    // button.
    template <class Done>
    bool HeadFor(const std::string& tag, Done done, double seconds = 60) {
        GameObject* target = engine.FindWithTag(tag);
        if (!target) {
            ADD_FAILURE() << "no shown trigger volume tagged " << tag;
            return false;
        }
        Ref<GameObject> goal = target;
        for (int frame = 0; frame < int(seconds / kFrame) && !done(); ++frame) {
            ClosePopups();
            Transform* mover = Steering::Mover(engine);
            if (!mover || !goal) {
                LetGo();
                WindowFrames(1, frame % kLookEvery == 0);
                continue;
            }
            HoldSteering(Steering::For(*goal, *mover));
            WindowFrames(1, frame % kLookEvery == 0);
        }
        LetGo();
        WindowFrames(1);
        return done();
    }

    // A popup on the screen (the in-car talk, a mission's instruction) is
    // closed with its button.
    void ClosePopups() {
        std::vector<std::string> popups;
        for (const PlacedElement& e : placed) {
            const std::string& name = e.object->name;
            if (name == "CarTalkCloseButton" || (name.starts_with("Instruction") && name.ends_with("CloseButton")))
                popups.push_back(name);
        }
        for (const std::string& popup : popups)
            if (OnScreen(popup)) LetGo(), ClickOn(popup);
    }

    // The fighters of those names: the objects that carry a health.
    std::vector<Health*> Fighters(const std::vector<std::string>& names) {
        std::vector<Health*> fighters;
        for (const std::string& name : names)
            for (GameObject* o : engine.objects())
                if (Alive(o) && o->name == name && o->GetComponent<Health>()) fighters.push_back(o->GetComponent<Health>());
        EXPECT_EQ(fighters.size(), names.size()) << "not every enemy named is a fighter";
        return fighters;
    }

    // Fights the enemies of those names as a player at the window does:
    // walks with the arrow keys at the nearest one standing in sight and
    // fires with F once it is within the weapon's range, until all are down
    // or the time is up. Worn down, Brenko takes the refill its button
    // offers, paid with a rewarded ad (the fight goes on while it plays).
    bool FightUntilDown(const std::vector<std::string>& names, double seconds = 60) {
        std::vector<Health*> enemies = Fighters(names);
        GameObject* brenko = GameManager::Instance->Brenko;
        float reach = brenko->GetComponent<Weapon>()->range - 1;
        auto standing = [&] { return std::ranges::any_of(enemies, [](Health* e) { return !e->dead(); }); };
        auto nearest = [&]() -> Health* {
            Health* nearest = nullptr;
            for (Health* enemy : enemies)
                if (!enemy->dead() && enemy->gameObject()->activeInHierarchy() &&
                    (!nearest || Distance(*enemy, *brenko) < Distance(*nearest, *brenko)))
                    nearest = enemy;
            return nearest;
        };
        bool refillPaid = false;
        for (int frame = 0; frame < int(seconds / kFrame) && standing(); ++frame) {
            ClosePopups();
            // Paid once, the refill comes a moment after the ad, under the
            // button still up.
            bool offered = Shown("HealthButton");
            refillPaid = refillPaid && offered;
            if (offered && !refillPaid) {
                refillPaid = true;
                LetGo();
                HoldKey(SDL_SCANCODE_F, false);
                ClickOn("HealthButton");
                WatchAdToItsEnd();
            }
            Health* target = nearest();
            Transform* mover = Steering::Mover(engine);
            bool inRange = target && mover && Distance(*target, *brenko) < reach;
            if (target && mover) HoldSteering(Steering::For(*target->gameObject(), *mover, !inRange));
            else LetGo();
            HoldKey(SDL_SCANCODE_F, inRange && frame % 2 == 0);
            WindowFrames(1, frame % kLookEvery == 0);
        }
        LetGo();
        HoldKey(SDL_SCANCODE_F, false);
        WindowFrames(1);
        return !standing();
    }

    // Into the mission of that number as the menu loads it, for a player
    // who has won a mission before.
    void StartMission(int number) {
        prefs().SetInt(keys::First, 2);
        LevelSelection::LevelNo = number;
        ASSERT_TRUE(game.StartOn("GamePlay"));
    }

    // On foot to the car's door point, in with the get-in button drawn
    // there, and driving.
    void GetIn(const char* car = "the car") {
        ASSERT_TRUE(HeadFor("TrigerPoint", [&] { return Shown("EnterButton"); }, 30)) << "Brenko never reached " << car;
        ClickOn("EnterButton");
        ASSERT_TRUE(Within(5, [&] { return Driving(); }));
    }

    // No cut-scene holds the window and the player moves someone again.
    bool SceneOver() { return !CutSceneView::Playing(engine) && Steering::Mover(engine); }

    void HoldSteering(const Steering& keys) {
        HoldKey(SDL_SCANCODE_RIGHT, keys.right);
        HoldKey(SDL_SCANCODE_LEFT, keys.left);
        HoldKey(SDL_SCANCODE_UP, keys.up);
        HoldKey(SDL_SCANCODE_DOWN, keys.down);
    }

    // Frames between two looks at the screen while steering or waiting.
    static constexpr int kLookEvery = 4;

    // The full-screen ad that comes up plays out its countdown and is
    // closed with its X.
    void WatchAdToItsEnd() {
        ASSERT_TRUE(Within(5, [&] { return sdk.Showing().has_value(); })) << "no ad came up";
        WindowRun(SimulatedAdsSdk::kAdSeconds + 0.1);
        SDL_FRect close = AdsView::CloseControl(kWindow);
        Click({close.x + close.w / 2, close.y + close.h / 2});
        WindowFrames(2);
        ASSERT_FALSE(sdk.Showing().has_value());
    }

    // Frames pass until `holds` or the time is up.
    template <class Holds>
    bool Within(double seconds, Holds holds) {
        for (int frame = 0; frame < int(seconds / kFrame) && !holds(); ++frame) WindowFrames(1, frame % kLookEvery == 0);
        return holds();
    }

    bool Driving() {
        CarController* car = CarController::activePlayerVehicle.get();
        return car && car->engineRunning();
    }
    bool Shown(const std::string& name) { return OnScreen(name) != nullptr; }
    static float Distance(const Component& a, const GameObject& b) {
        Vec3 d = a.transform().position() - b.transform.position();
        return std::hypot(d.x, d.z);
    }

    void Click(SDL_FPoint at) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = int(at.x);
        down.button.y = int(at.y);
        pointer.Handle(down, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    void Type(const char* text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
        pointer.Handle(typed, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    std::string Scene() const { return engine.scenes.active() ? engine.scenes.active()->name : ""; }

    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load();
    FrameRenderer renderer{layout, look, boards};
    World3D world3d{look};
    OffscreenCanvas canvas{kWindow, font};
    PointerInput pointer;
    KeyControls keys{layout};
    OnScreenControls controls;
    std::set<SDL_Scancode> held;
    std::vector<PlacedElement> placed;
};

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

// The whole of mission 0 as a person plays it at the window: clicks where
// the buttons are drawn, the arrow keys to drive and walk into the trigger
// volumes (whose reports come from the physics step alone), on to the victory
// panel; then the garage that the first victory opens, and back into the
// missions from it.
TEST_F(PlayThroughTest, FromTheStartUpScreenThroughMission0ToItsVictoryAndTheGarageByMouseAndKeys) {
    game.Boot();
    WindowRun(14);
    ClickOn("PrivacyAcceptButton");
    ClickOn("NameInput");
    Type("Mira");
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
// the three soldiers are down; Brenko walks at them with the arrow keys and
// fires with F once the nearest is within his weapon's range, until the
// car opens again.
TEST_F(PlayThroughTest, AFightWonWithTheArrowKeysAndF) {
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
TEST_F(PlayThroughTest, Mission1FromItsOpeningToItsVictoryByMouseAndKeys) {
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
TEST_F(PlayThroughTest, Mission2FromItsOpeningThroughThePuzzleToItsVictoryByMouseAndKeys) {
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
TEST_F(PlayThroughTest, Mission2AfterTheSpareChoiceThroughTheBombersDeathToItsVictoryByMouseAndKeys) {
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
TEST_F(PlayThroughTest, Mission3FromItsOpeningThroughTheGunmenAndTormelToItsVictoryByMouseAndKeys) {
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
TEST_F(PlayThroughTest, Mission4ThroughAllItsFightsToItsVictoryByMouseAndKeys) {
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

}  // namespace

}  // namespace brenko
