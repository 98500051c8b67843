/*
 * Plugs SDL's virtual gamepads into the running game and checks what sticks, triggers and buttons
 * do to the engine's axes, its keys and the pause panel, and when a pad rumbles. A test changes a
 * VirtualPad, runs WindowFrames so that the change reaches the game, then reads the state. A pad
 * just plugged in or pulled out needs frames as well before `pad` counts it right.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "frontend/PlayThroughFixture.h"
#include "platform/engine/audio/AudioSource.h"

namespace brenko {

namespace {

// The game in play with SDL's virtual gamepads plugged in: the window's
// events go to the pad as the window hands them on.
class GamepadInputTest : public PlayThroughFixture {
protected:
    GamepadInputTest() {
        hands = Hands::Pad;
        view.camera = ViewSettings::Camera::Top;
    }

    // Press and release each get a frame of their own, so the game sees both, and the button is up
    // again for the next Tap.
    void Tap(VirtualPad& on, SDL_GameControllerButton button) {
        on.Button(button, true);
        WindowFrames(1);
        on.Button(button, false);
        WindowFrames(1);
    }
    // The interstitial that pausing may bring up, closed with A before its
    // countdown has run out.
    void CloseTheAd(VirtualPad& on) {
        WindowFrames(3);
        // Pausing need not bring an ad. With none showing no A is sent, since A also presses the
        // chosen button.
        if (!sdk.Showing()) return;
        Tap(on, SDL_CONTROLLER_BUTTON_A);
        ASSERT_FALSE(sdk.Showing().has_value()) << "A did not close the ad";
    }
    // An ASSERT here leaves only this helper, so tests call it, like CloseTheAd, inside
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void StartDriving() {
        ASSERT_TRUE(game.StartOn("GamePlay"));
        WindowFrames(int(13 / kFrame));
        ASSERT_TRUE(Driving());
    }
    float Axis(const char* name) const { return engine.input.GetAxis(name); }
};

// `axis` and `value` are what the pad is moved to; `horizontal` and `vertical` are what the
// engine's axes should then read.
struct StickCase {
    const char* what;
    SDL_GameControllerAxis axis;
    float value;
    float horizontal, vertical;
};

TEST_F(GamepadInputTest, TheLeftStickAndTheTriggersHoldTheAxesByHowFarTheyAreMovedPastADeadZone) {
    VirtualPad held;
    WindowFrames(2);
    ASSERT_EQ(pad.pads(), 1u);
    // The half-way rows fit a dead zone whose remainder is stretched to the full range: 0.25 for
    // the stick, (0.625 - 0.25) / 0.75 = 0.5, and 0.05 for the trigger, (0.525 - 0.05) / 0.95 =
    // 0.5. SDL's Y axis grows downwards, so the stick full up is -1 there and +1 on Vertical.
    const StickCase cases[] = {
        {"a stick resting a little off its middle", SDL_CONTROLLER_AXIS_LEFTX, 0.2f, 0, 0},
        {"the stick full right", SDL_CONTROLLER_AXIS_LEFTX, 1, 1, 0},
        {"the stick half left", SDL_CONTROLLER_AXIS_LEFTX, -0.625f, -0.5f, 0},
        {"the stick full up", SDL_CONTROLLER_AXIS_LEFTY, -1, 0, 1},
        {"the stick full down", SDL_CONTROLLER_AXIS_LEFTY, 1, 0, -1},
        {"the right trigger all the way", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, 0, 1},
        {"the left trigger half way", SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.525f, 0, -0.5f},
        {"the right stick, which moves nothing", SDL_CONTROLLER_AXIS_RIGHTX, 1, 0, 0},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.what);
        held.Axis(c.axis, c.value);
        WindowFrames(1);
        // SDL carries axis values as 16-bit integers, so a value like -0.625 comes back slightly
        // rounded.
        EXPECT_NEAR(Axis("Horizontal"), c.horizontal, 0.01f);
        EXPECT_NEAR(Axis("Vertical"), c.vertical, 0.01f);
        // Back to rest before the next row, so that no row sees the one before it; at rest the
        // axes must be exactly 0.
        held.Axis(c.axis, 0);
        WindowFrames(1);
        EXPECT_EQ(Axis("Horizontal"), 0);
        EXPECT_EQ(Axis("Vertical"), 0);
    }
}

TEST_F(GamepadInputTest, APadAtRestLeavesTheKeysTheirAxesAndBothTriggersCancelOut) {
    VirtualPad held;
    WindowFrames(2);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_UP;
    // The key goes straight to the key controls and is never released, so it is held for the rest
    // of the test.
    keys.Handle(down, engine);
    WindowFrames(1);
    EXPECT_EQ(Axis("Vertical"), 1) << "the pad at rest took the up key's throttle";
    held.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    WindowFrames(1);
    EXPECT_EQ(Axis("Vertical"), -1) << "the pad's brake does not override the key";
    // With both triggers in, the pad's throttle and brake add up to 0, and a pad at 0 leaves the
    // axis to the key: Vertical goes from the key's 1 to the brake's -1 and back to the key's 1.
    held.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    WindowFrames(1);
    EXPECT_EQ(Axis("Vertical"), 1) << "the pad holding 0 overrides nothing";
}

TEST_F(GamepadInputTest, APadUnpluggedMidDriveLetsGoOfTheAxesAndTheCarCoasts) {
    ASSERT_NO_FATAL_FAILURE(StartDriving());
    auto held = std::make_unique<VirtualPad>();
    WindowFrames(2);
    held->Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    held->Axis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    WindowFrames(60);
    ASSERT_EQ(Axis("Vertical"), 1);
    ASSERT_EQ(Axis("Horizontal"), 1);
    // The trigger and the stick are still held over when the pad goes, so nothing but the
    // unplugging can bring the axes back to 0.
    held->Unplug();
    WindowFrames(2);
    EXPECT_EQ(pad.pads(), 0u);
    EXPECT_EQ(Axis("Vertical"), 0) << "the throttle stays stuck on after the pad went";
    EXPECT_EQ(Axis("Horizontal"), 0) << "the steering stays stuck after the pad went";
    // Plugged in again, it drives again.
    VirtualPad again;
    WindowFrames(2);
    again.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    WindowFrames(1);
    EXPECT_EQ(Axis("Vertical"), 1);
}

TEST_F(GamepadInputTest, AJoystickWithNoMappingIsNamedOnceOnStderrAndIgnored) {
    testing::internal::CaptureStderr();
    // Two axes, four buttons, no hats and an unknown type: SDL sees a joystick but has no gamepad
    // mapping for it.
    int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(first, 0) << SDL_GetError();
    WindowFrames(2);
    // A device index can shift as devices come and go, while the instance id stays, so the first
    // joystick is remembered by its id.
    SDL_JoystickID firstId = SDL_JoystickGetDeviceInstanceID(first);
    int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(second, 0) << SDL_GetError();
    WindowFrames(2);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pad.pads(), 0u);
    std::string name = SDL_JoystickNameForIndex(second);
    std::string line = "brenko play: the gamepad \"" + name + "\" has no mapping";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    // The first and the last place of the line are the same only if it was printed once, although
    // two joysticks were plugged in.
    EXPECT_EQ(said.find(line), said.rfind(line)) << "named twice:\n" << said;
    // Runs from the highest index down, because detaching a device moves those after it.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
        if (SDL_JoystickGetDeviceInstanceID(i) == firstId || i == second) SDL_JoystickDetachVirtual(i);
    WindowFrames(1);
}

TEST_F(GamepadInputTest, AFiresBGetsOutAndInStartPausesAndResumes) {
    ASSERT_NO_FATAL_FAILURE(StartDriving());
    VirtualPad held;
    WindowFrames(2);
    Tap(held, SDL_CONTROLLER_BUTTON_B);
    WindowFrames(30);
    EXPECT_FALSE(CarController::activePlayerVehicle->engineRunning()) << "B did not get Brenko out";
    EXPECT_TRUE(GameManager::Instance->Brenko->activeInHierarchy());

    held.Button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_Event event;
    bool fired = false;
    // The events are taken from SDL by hand instead of through WindowFrames, so that the queued
    // keys can be read right after the pad handles each event, before another frame runs.
    while (SDL_PollEvent(&event)) {
        pad.Handle(event, engine, &sdk, placed, kWindow);
        fired = fired || engine.input.queuedKeys().count("fire");
    }
    EXPECT_TRUE(fired) << "A did not press the key fire";
    held.Button(SDL_CONTROLLER_BUTTON_A, false);
    WindowFrames(1);

    Tap(held, SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Named("PausePanel")->activeInHierarchy()) << "Start did not pause";
    ASSERT_NO_FATAL_FAILURE(CloseTheAd(held));
    Tap(held, SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Named("PausePanel")->activeInHierarchy()) << "Start did not resume";
}

// On the pause panel the D-pad steps through its buttons in the layout's
// order (the HUD's buttons under the panel are out of reach), round the
// ends, with a ring round the chosen one; A presses it.
TEST_F(GamepadInputTest, TheDPadChoosesAButtonInTheLayoutsOrderAndAPressesIt) {
    ASSERT_NO_FATAL_FAILURE(StartDriving());
    VirtualPad held;
    WindowFrames(2);
    Tap(held, SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Named("PausePanel")->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(CloseTheAd(held));
    // Nothing is chosen until the D-pad is first used; the first step down then lands on the first
    // button.
    EXPECT_EQ(ChosenName(), "");
    // Down and right step forward, up and left step back.
    const std::pair<SDL_GameControllerButton, const char*> steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "ResumeButton"},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "PauseRestartButton"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "PauseMainMenuButton"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "PauseRestartButton"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "ResumeButton"},
    };
    for (const auto& [button, chosen] : steps) {
        Tap(held, button);
        EXPECT_EQ(ChosenName(), chosen);
    }
    // A ring round the chosen button, in the ring's colour, outside its face.
    const PlacedElement* resume = nullptr;
    // Elements drawn inside the button carry its object too; they are skipped, as the ring goes
    // round the button's own rectangle.
    for (const PlacedElement& e : placed)
        if (e.object->name == "ResumeButton" && !e.insideButton) resume = &e;
    ASSERT_NE(resume, nullptr);
    // Three pixels above the top edge, half way along it, which is outside the button's face.
    Colour ring = canvas.PixelAt(int(resume->rect.x + resume->rect.w / 2), int(resume->rect.y - 3));
    EXPECT_EQ(std::tuple(ring.r, ring.g, ring.b), std::tuple(kFocusRing.r, kFocusRing.g, kFocusRing.b));
    Tap(held, SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Named("PausePanel")->activeInHierarchy()) << "A did not press Resume";
    EXPECT_EQ(ChosenName(), "");
}

TEST_F(GamepadInputTest, ACrashOrAHitShakesAPadThatCanRumbleAndLeavesOneThatCannot) {
    ASSERT_NO_FATAL_FAILURE(StartDriving());
    // Stays plugged in through both rounds, while `shaking` is made anew in each, so its rumble
    // count starts at 0 and the count of two pads shows that the last round's pad is gone.
    VirtualPad still(VirtualPad::WithoutRumble, "Virtual Pad Without Motors");
    for (const char* clip : {"carCrash", "hit"}) {
        SCOPED_TRACE(clip);
        VirtualPad shaking;
        WindowFrames(10);
        ASSERT_EQ(pad.pads(), 2u);
        EXPECT_EQ(shaking.rumbles(), 0) << "rumbled with nothing hit";
        AudioSource* sound = nullptr;
        for (AudioSource* source : engine.ComponentsOf<AudioSource>())
            if (source->clip == clip) sound = source;
        ASSERT_NE(sound, nullptr);
        // No crash is staged: starting the clip is enough to set off the rumble.
        sound->Play();
        WindowFrames(1);
        EXPECT_EQ(shaking.rumbles(), 1);
    }
}

}  // namespace

}  // namespace brenko
