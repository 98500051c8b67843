// Mission set-up: what the play scene's controller does as the scene is
// built, its per-frame refill rule, the music and the control schemes.

#include <tuple>

#include "menu/LevelSelection.h"
#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Slider.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"
#include "platform/kits/HitMarker.h"
#include "platform/kits/MiniMapRoute.h"

namespace brenko {

namespace {

using Mobile = VehicleKitSettings::MobileController;

// Only roots count: an object of that name under a parent is left out, and so is one for which
// Alive is false. The name must match exactly, so a copy is found only if it bears the name it is
// searched by.
int RootCopies(Engine& engine, const std::string& name) {
    int copies = 0;
    for (GameObject* o : engine.objects())
        if (Alive(o) && o->name == name && !o->parent()) ++copies;
    return copies;
}

// Gives the indices in ascending order, so a test can compare them with a literal list; an empty
// list or one with nothing on gives an empty result. It asks for activeSelf, so an entry switched
// on under a hidden parent still counts. Each Ref must hold an object.
std::vector<int> Shown(const std::vector<Ref<GameObject>>& objects) {
    std::vector<int> on;
    for (size_t i = 0; i < objects.size(); ++i)
        if (objects[i]->activeSelf()) on.push_back(int(i));
    return on;
}

}  // namespace

// ---- device class ---------------------------------------------------------------

struct DeviceCase {
    int deviceClass;
    int quality;
    // Expected number of root objects that bear the name of lowDevicedata once the scene is built.
    int extraDataCopies;
};

class SetupByDevice : public PlaySceneFixture, public ::testing::WithParamInterface<DeviceCase> {};

// The counts are taken straight after Open with no further frame asked for here, so the copies
// have to be made during set-up.
TEST_P(SetupByDevice, ChoosesQualityAndExtraDataAndCopiesTheCityOnce) {
    Open(0, 0, GetParam().deviceClass);
    EXPECT_EQ(engine.device.qualityLevel, GetParam().quality);
    EXPECT_EQ(RootCopies(engine, gm().lowDevicedata->name), GetParam().extraDataCopies);
    EXPECT_EQ(RootCopies(engine, gm().City->name), 1);
    EXPECT_FALSE(gm().City->activeInHierarchy()) << "the template itself stays hidden";
}

// Class 2 expects the same as class 1, quality 1 and one extra copy, so the quality is not simply
// the class number. Class 0 gets quality 0 and no extra data, yet still its one city.
INSTANTIATE_TEST_SUITE_P(Classes, SetupByDevice,
                         ::testing::Values(DeviceCase{0, 0, 0}, DeviceCase{1, 1, 1}, DeviceCase{2, 1, 1}));

// ---- first run --------------------------------------------------------------------

class FirstRun : public PlaySceneFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {};

TEST_P(FirstRun, IsRaisedOnlyFromZero) {
    auto [stored, after] = GetParam();
    // Stored before Open, as the value has to be there when set-up looks at it.
    prefs().SetInt("First", stored);
    Open();
    EXPECT_EQ(prefs().GetInt("First"), after);
}

// Only 0 changes, to 1. The case of 1 staying 1 rules out a counter that goes up on each run, and
// 2 and 3 show that later values are not pulled back to 1.
INSTANTIATE_TEST_SUITE_P(Steps, FirstRun,
                         ::testing::Values(std::tuple{0, 1}, std::tuple{1, 1}, std::tuple{2, 2}, std::tuple{3, 3}));

// ---- the scene as set up ------------------------------------------------------------

TEST_F(PlaySceneFixture, TakesTheChosenVehicleAndRoutesFromStartToMiddle) {
    // The two indices differ and neither is 0, so a mix-up of mission and vehicle or a fall back
    // to the first entry would show: mission 1 picks StartPos[1] and MidPos[1], vehicle 3 picks
    // Player[3].
    Open(1, 3);
    GameObject* chosen = gm().Player[3];
    EXPECT_EQ(gm().currentPlayer, chosen);
    EXPECT_EQ(gm().PlayerRb, chosen->GetComponent<Rigidbody>());
    EXPECT_EQ(gm().playerCs, chosen->GetComponent<PlayerCar>());
    EXPECT_EQ(gm().playerRcc, chosen->GetComponent<CarController>());
    EXPECT_TRUE(gm().playerRcc->initialized());
    EXPECT_EQ(gm().MiniMap->start, gm().StartPos[1]);
    EXPECT_EQ(gm().MiniMap->destination, gm().MidPos[1]);
    EXPECT_TRUE(gm().HEalthbool);
}

// Level selection leaves the rectangle banner up; play has the two top ones.
TEST_F(PlaySceneFixture, ArrivingFromLevelSelectionSwapsTheBanners) {
    prefs().SetInt("pp", 2);
    ASSERT_TRUE(game.StartOn("MainMenu"));
    Frames(3);
    Named("LevelSelection")->GetComponent<LevelSelection>()->LevelSelect(0);
    RunFor(2.1);
    // These are assertions because the end of the test depends on them: if the rectangle banner
    // had never been up, finding it gone in play would prove nothing.
    ASSERT_TRUE(BannerShown(AdPosition::BottomLeft));
    ASSERT_EQ(Showing(), AdKind::Interstitial);
    // The interstitial is closed before time runs on; within the following 5.2 seconds GamePlay
    // has to become the active scene.
    sdk.Close();
    RunFor(5.2);
    ASSERT_EQ(engine.scenes.active()->name, "GamePlay");
    Frames(2);
    EXPECT_FALSE(BannerShown(AdPosition::BottomLeft));
    EXPECT_TRUE(BannerShown(AdPosition::TopLeft));
    EXPECT_TRUE(BannerShown(AdPosition::TopRight));
}

// BGM starts at 0, the value with which checckMusic plays, so both the silence and the stored 1 at
// the end come from the opening and not from the player's setting.
TEST_F(PlaySceneFixture, TheOpeningShowsOnlyItsSkipButton) {
    prefs().SetInt("BGM", 0);
    Open(1, 2);
    Frames(1);
    EXPECT_EQ(ShownButtons(), std::vector<std::string>{"SkipButton"});
    EXPECT_TRUE(gm().StartAniamtions[1]->activeInHierarchy());
    EXPECT_EQ(Shown(gm().DummyCarsLvl5), std::vector<int>{2});
    EXPECT_FALSE(gm().currentPlayer->activeSelf());
    EXPECT_FALSE(gm().RccCamera->activeSelf());
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    EXPECT_FALSE(gm().TpsCamera->enabled());
    EXPECT_FALSE(gm().TpsCanvas->enabled());
    EXPECT_FALSE(gm().TpsHitmaker->enabled());
    EXPECT_FALSE(gm().bgmusic->isPlaying());
    EXPECT_EQ(prefs().GetInt("BGM"), 1);
}

TEST_F(PlaySceneFixture, StoredMusicSetsTheSliderAndEverythingHeard) {
    prefs().SetFloat("Music", 0.35f);
    Open();
    EXPECT_FLOAT_EQ(gm().musicSlider->value, 0.35f);
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.35f);
    // The slider's change must reach the master volume and the stored value at once, since no
    // frame is run before the checks.
    gm().musicSlider->SetValue(0.6f);
    EXPECT_FLOAT_EQ(engine.masterVolume, 0.6f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("Music"), 0.6f);
    EXPECT_FLOAT_EQ(gm().bgmusic->volume, 1) << "only the master volume follows the slider";
}

TEST_F(PlaySceneFixture, MusicButtonsAndTheStoredSwitchFollowEachOther) {
    Open();
    struct Step {
        void (GameManager::*op)();
        bool playing;
        int bgm;
    };
    // BGM is stored the other way round from what its name suggests: 0 while the music plays, 1
    // while it is off. MusicOn goes first so that MusicOf has playing music to stop.
    for (Step step : {Step{&GameManager::MusicOn, true, 0}, Step{&GameManager::MusicOf, false, 1}}) {
        (gm().*step.op)();
        EXPECT_EQ(gm().bgmusic->isPlaying(), step.playing);
        EXPECT_EQ(gm().MusicOfBtn->activeSelf(), step.playing) << "the off button shows while it plays";
        EXPECT_EQ(gm().MusicOnBtn->activeSelf(), !step.playing);
        EXPECT_EQ(prefs().GetInt("BGM"), step.bgm);
    }
    // Only 0 plays. The order matters: 0 has to start music that MusicOf just stopped, and 7 has
    // to stop it again, which shows that a value other than 1 also counts as off.
    for (int stored : {0, 7, 1}) {
        prefs().SetInt("BGM", stored);
        gm().checckMusic();
        EXPECT_EQ(gm().bgmusic->isPlaying(), stored == 0) << "BGM " << stored;
    }
}

// ---- control schemes ----------------------------------------------------------------

struct SchemeCase {
    int stored;
    std::vector<int> highlights;
    Mobile controller;
};

class StoredScheme : public PlaySceneFixture, public ::testing::WithParamInterface<SchemeCase> {};

// An unknown scheme applies nothing: the scene's highlights and the kit's
// scheme stay as they were.
TEST_P(StoredScheme, IsAppliedAtSetUp) {
    // The kit's scheme is static and outlives a single test, so it gets a known value first. For
    // the unknown scheme 3 the expected Gyro is this very value, left alone.
    VehicleKitSettings::mobileController = Mobile::Gyro;
    prefs().SetInt("Control", GetParam().stored);
    Open();
    EXPECT_EQ(Shown(gm().Selectedcontrol), GetParam().highlights);
    EXPECT_EQ(VehicleKitSettings::mobileController, GetParam().controller);
    // Set-up does not correct the stored number: even the unknown 3 is still there afterwards.
    EXPECT_EQ(prefs().GetInt("Control"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Schemes, StoredScheme,
                         ::testing::Values(SchemeCase{0, {0}, Mobile::SteeringWheel},
                                           SchemeCase{1, {1}, Mobile::TouchScreen},
                                           SchemeCase{2, {2}, Mobile::Gyro}, SchemeCase{3, {}, Mobile::Gyro}));

// The in-play button starts from the steering wheel whatever was stored.
TEST_F(PlaySceneFixture, TheControlButtonCyclesFromTheSteeringWheel) {
    prefs().SetInt("Control", 2);
    Open(0);
    WatchOpening();
    struct Press {
        Mobile controller;
        int scheme;
        // The scheme the next press will apply. A press applies the current one and then steps on,
        // so controls runs 0, 1, 2 and wraps to 0.
        int controlsAfter;
    };
    for (Press expected : {Press{Mobile::SteeringWheel, 0, 1}, Press{Mobile::TouchScreen, 1, 2},
                           Press{Mobile::Gyro, 2, 0}}) {
        // The local struct Press hides the fixture's method of the same name, hence the explicit
        // this.
        this->Press("ControlButton");
        EXPECT_EQ(VehicleKitSettings::mobileController, expected.controller);
        EXPECT_EQ(prefs().GetInt("Control"), expected.scheme);
        EXPECT_EQ(Shown(gm().Selectedcontrol), std::vector<int>{expected.scheme});
        EXPECT_EQ(gm().controls, expected.controlsAfter);
    }
    // A value outside 0 to 2 makes Control do nothing: controls stays 5 rather than wrapping, and
    // the stored scheme is still the 2 of the third press.
    gm().controls = 5;
    gm().Control();
    EXPECT_EQ(gm().controls, 5);
    EXPECT_EQ(prefs().GetInt("Control"), 2);
}

// ---- the refill button --------------------------------------------------------------------

struct RefillCase {
    bool allowed;
    float health;
    bool shown;
};

class RefillButton : public PlaySceneFixture, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(RefillButton, ComesUpAtLowHealthWhileAllowed) {
    Open(1);
    WatchOpening();
    // Both values are set after the opening has been watched, so nothing in it can overwrite them;
    // the single frame below then lets the per-frame rule act on them.
    gm().HEalthbool = GetParam().allowed;
    gm().Brenko->GetComponent<Health>()->SetValue(GetParam().health);
    Frames(1);
    EXPECT_EQ(gm().HealthButton->activeSelf(), GetParam().shown);
    EXPECT_EQ(gm().HealthButton->GetComponent<Animator>()->enabled(), GetParam().shown);
}

// The limit itself belongs to low health: 401 keeps the button hidden and 400 brings it up. With
// the flag off, even 120 does not.
INSTANTIATE_TEST_SUITE_P(Health, RefillButton,
                         ::testing::Values(RefillCase{true, 1000, false}, RefillCase{true, 401, false},
                                           RefillCase{true, 400, true}, RefillCase{true, 120, true},
                                           RefillCase{false, 120, false}));

// Low health only raises the button; recovery does not take it down. Shown at 300, it survives
// five frames at 1000 and goes in the first frame after HEalthbool is cleared.
TEST_F(PlaySceneFixture, AShownRefillButtonStaysUntilRefillOrDisallowed) {
    Open(1);
    WatchOpening();
    Health& health = *gm().Brenko->GetComponent<Health>();
    health.SetValue(300);
    Frames(1);
    health.SetValue(1000);
    Frames(5);
    EXPECT_TRUE(gm().HealthButton->activeSelf());
    gm().HEalthbool = false;
    Frames(1);
    EXPECT_FALSE(gm().HealthButton->activeSelf());
}

}  // namespace brenko
