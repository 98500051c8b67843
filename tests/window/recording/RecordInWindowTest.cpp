#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlayCommand.h"
#include "frontend/frame/PlayWindow.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/store/SqliteSettings.h"
#include "platform/kits/CarController.h"
#include "progress/Keys.h"
#include "window/recording/PlayerAtTheWindow.h"
#include "window/recording/Replay.h"

namespace brenko {
namespace {

namespace fs = std::filesystem;

bool Driving(const PlayerAtTheWindow::Seen&) {
    CarController* car = CarController::activePlayerVehicle.get();
    return car && car->engineRunning();
}

// Start-up, the privacy step and the profile with a typed name.
void ThroughTheProfile(PlayerAtTheWindow& player) {
    player.WaitForScene("MainMenu");
    player.Click("PrivacyAcceptButton");
    player.Click("NameInput");
    player.Type("Mira");
    player.Click("ProfileConfirmButton");
    player.Click("SummaryContinueButton");
}

// The mission behind `levelButton` from the menu's mode panel, its opening
// skipped for an ad.
void IntoMission(PlayerAtTheWindow& player, const std::string& levelButton) {
    player.Click("StoryModeButton");
    player.Click(levelButton);
    player.WatchAdIfShown(4);
    player.WaitForScene("GamePlay");
    player.Wait(1);
    player.Click("SkipButton");
    player.WatchAdIfShown(3);
}

PlayerAtTheWindow::Step Shown(const char* name) {
    return [name](const PlayerAtTheWindow::Seen& seen) { return PlayerAtTheWindow::Shows(seen, name); };
}

// The game in the real window, played by `player`'s hand.
void PlayAtTheWindow(const PlayOptions& options, PlayerAtTheWindow& player) {
    PlayWindow window(options.size);
    window.SetHand([&](const Engine& engine, const SimulatedAdsSdk& ads, const std::vector<PlacedElement>& placed) {
        player(engine, ads, placed, window.padChosen(engine), window.fit(), window.sdlWindow());
    });
    ASSERT_EQ(PlayGame(options, window), 0);
}

// The profile; the music slider; extra coins for a rewarded ad; the garage
// (turned by a drag, a rim bought, its panels stepped through with the ads
// on the way); into mission 4, on foot by its locked car: a shot with the
// Fire button, the three soldiers fought with the arrow keys and F, to the
// opened car and in; a drive with the arrow keys, out of the car and a
// walk; the pause panel by Esc.
void PlayThrough(PlayerAtTheWindow& player) {
    ThroughTheProfile(player);
    player.Click("SettingsButton");
    player.Drag("MusicSlider", 0.9f, -200, 12);
    player.Click("SettingsBackButton");
    player.Click("ExtraCoinsButton");
    player.WatchAdIfShown(3);

    player.Click("PlayButton");
    player.Drag("GarageDragSurface", 0.5f, 240, 20);
    player.Click("RimTabButton");
    player.Click("SparrowRimButton1");
    player.Click("GarageBuyButton");
    player.Click("VehicleTabButton");
    for (int panel = 0; panel < 5; ++panel) {
        player.Click("GarageSelectButton");
        player.WatchAdIfShown();
    }
    IntoMission(player, "Level5Button");
    player.Click("Instruction5CloseButton");
    player.Click("FireButton");
    player.Fight();
    player.HeadFor("TrigerPoint", Shown("EnterButton"));
    player.Click("EnterButton");
    player.WaitFor("driving", Driving);
    player.Hold(SDL_SCANCODE_UP, true);
    player.Wait(1.2);
    player.Hold(SDL_SCANCODE_RIGHT, true);
    player.Wait(0.4);
    player.Hold(SDL_SCANCODE_RIGHT, false);
    player.Hold(SDL_SCANCODE_UP, false);
    player.Wait(1);
    player.Click("ExitButton");
    player.WaitFor("on foot", [](const PlayerAtTheWindow::Seen& seen) { return !Driving(seen); });
    player.Hold(SDL_SCANCODE_LEFT, true);
    player.Wait(0.3);
    player.Hold(SDL_SCANCODE_LEFT, false);
    player.Hold(SDL_SCANCODE_UP, true);
    player.Wait(1);
    player.Hold(SDL_SCANCODE_UP, false);
    player.Hold(SDL_SCANCODE_ESCAPE, true);
    player.Hold(SDL_SCANCODE_ESCAPE, false);
    player.Drag("MusicSlider", 0.8f, -120, 6);
    player.Hold(SDL_SCANCODE_ESCAPE, true);
    player.Hold(SDL_SCANCODE_ESCAPE, false);
    player.Wait(0.5);
}

// On a fresh store by the hands alone, into mission 0 and its drive: the
// profile (no name typed), the menus and the ads pressed with those hands.
void IntoMission0(PlayerAtTheWindow& player) {
    player.WaitForScene("MainMenu");
    player.Click("PrivacyAcceptButton");
    player.Click("ProfileConfirmButton");
    player.Click("SummaryContinueButton");
    player.Click("PlayButton");
    IntoMission(player, "Level1Button");
    player.WaitFor("driving", Driving);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

size_t Count(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++count;
    return count;
}

// The real window under Xvfb, driven by SDL events, recorded by `--record`
// on a store with progress; the recording replays headless, one at a time
// and in worker processes.
TEST(RecordInWindow, APlayerThroughTheMenuTheGarageAFightAndADriveReplaysHeadlessToTheSameState) {
    fs::path dir = fs::path(BRENKO_TEST_BINARY_DIR) / "recording";
    fs::create_directories(dir);
    PlayOptions options;
    options.storePath = (dir / "store.db").string();
    options.storeGiven = true;
    options.seed = 7;
    options.size = PlayerAtTheWindow::kWindow;
    options.record = RecordedPlay();
    fs::remove(options.storePath);
    {
        // The menu's play button leads to the garage once a mission has been
        // asked for; missions 0 to 3 won, mission 4 is open.
        auto store = SqliteSettings::Open(options.storePath);
        store->SetInt("First", 1);
        store->SetInt(keys::UnlockLevel(3), 1);
        store->Commit();
    }

    PlayerAtTheWindow player;
    PlayThrough(player);
    PlayAtTheWindow(options, player);
    ASSERT_TRUE(player.finished());

    std::string recorded = Read(*options.record);
    EXPECT_EQ(recorded.rfind("seed 7\n", 0), 0u) << recorded;
    for (const char* line :
         {"pref int \"First\" 1\n", "boot\n", "press name:PrivacyAcceptButton\n", "type name:NameInput \"Mira\"\n",
          "slide name:MusicSlider ", "drag ", "enddrag\n", "press name:GarageBuyButton\n", "ads watch\n",
          "press name:FireButton\nkey fire\n", "press name:EnterButton\n", "axis Vertical 1\n",
          "axis Horizontal 1\n", "press name:ExitButton\n", "axis Horizontal -1\n", "press name:PauseButton\n",
          "expect scene == GamePlay\n", "expect pref \"Name\" == \"Mira\"\n", "expect GameManager.Brenko within 0.01 of ",
          "expect GameManager.Brenko:Health.value == ", "expect GameManager.victory hidden\n"})
        EXPECT_NE(recorded.find(line), std::string::npos) << "no " << line << " in\n" << recorded;

    // F's shots are recorded as well as the Fire button's.
    EXPECT_GT(Count(recorded, "key fire\n"), Count(recorded, "press name:FireButton\n")) << recorded;

    Replayed serial = Replay("run " + *options.record);
    EXPECT_EQ(serial.exit, 0) << serial.out;
    EXPECT_NE(serial.out.find("ok " + *options.record), std::string::npos) << serial.out;
    Replayed workers = Replay("run -j 2 " + *options.record + " " + *options.record);
    EXPECT_EQ(workers.exit, 0) << workers.out;
    EXPECT_NE(workers.out.find("2 passed, 0 failed"), std::string::npos) << workers.out;
}

// Plays at the window on a fresh store, records, checks that the recording
// holds each of `lines` and replays it headless to the same state.
void RecordsAndReplays(const std::string& name, PlayerAtTheWindow& player, const std::vector<std::string>& lines) {
    fs::path dir = fs::path(BRENKO_TEST_BINARY_DIR) / "recording";
    fs::create_directories(dir);
    PlayOptions options;
    options.storePath = (dir / (name + ".db")).string();
    options.storeGiven = true;
    options.record = (dir / (name + ".scn")).string();
    options.size = PlayerAtTheWindow::kWindow;
    fs::remove(options.storePath);
    PlayAtTheWindow(options, player);
    ASSERT_TRUE(player.finished());
    std::string recorded = Read(*options.record);
    for (const std::string& line : lines)
        EXPECT_NE(recorded.find(line), std::string::npos) << "no " << line << " in\n" << recorded;
    Replayed replayed = Replay("run " + *options.record);
    EXPECT_EQ(replayed.exit, 0) << replayed.out;
    EXPECT_NE(replayed.out.find("ok " + *options.record), std::string::npos) << replayed.out;
}

// SDL's virtual gamepad alone: the menus by D-pad and A, the drive by the
// right trigger and the stick, out with B, a walk and a shot with A, the
// pause with Start; recorded as the engine's axes and presses, replayed
// headless.
TEST(RecordInWindow, PadAlonePlayedAndRecordedReplaysHeadless) {
    PlayerAtTheWindow player(PlayerAtTheWindow::Hands::Pad);
    IntoMission0(player);
    player.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1);
    player.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.7f);
    player.Wait(1.2);
    player.PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    player.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    player.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1);
    player.Wait(0.8);
    player.PadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
    player.PadTap(SDL_CONTROLLER_BUTTON_B);
    player.WaitFor("on foot", [](const PlayerAtTheWindow::Seen& seen) { return !Driving(seen); });
    player.PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -1);
    player.Wait(0.8);
    player.PadTap(SDL_CONTROLLER_BUTTON_A);
    player.PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    player.PadTap(SDL_CONTROLLER_BUTTON_START);
    player.Wait(0.5);
    RecordsAndReplays("pad", player,
                      {"press name:PrivacyAcceptButton\n", "press name:Level1Button\n", "axis Vertical 1\n",
                       "axis Horizontal ", "axis Vertical -1\n", "press name:ExitButton\n", "key fire\n",
                       "press name:PauseButton\n", "expect GameManager.Brenko within 0.01 of "});
}

// Fingers alone: the menus and the ads by taps, the wheel and the gas pedal
// held at once, out by the Exit button, the walking stick held while
// another finger taps Fire, the pause button tapped; replayed headless.
TEST(RecordInWindow, FingersAlonePlayedAndRecordedReplaysHeadless) {
    using Show = Layout::HudItem::Show;
    PlayerAtTheWindow player(PlayerAtTheWindow::Hands::Fingers);
    IntoMission0(player);
    player.FingerOn(1, Show::Pedals, 0.9f, 0);
    player.Wait(0.6);
    player.FingerOn(2, Show::Wheel, 0, 0);
    player.FingerOn(2, Show::Wheel, 0.6f, 0);
    player.Wait(0.6);
    player.Lift(2);
    player.Lift(1);
    player.Wait(0.5);
    player.Click("ExitButton");
    player.WaitFor("on foot", [](const PlayerAtTheWindow::Seen& seen) { return !Driving(seen); });
    player.FingerOn(1, Show::Stick, 0, -0.9f);
    player.Wait(0.5);
    player.Click("FireButton");
    player.Wait(0.3);
    player.Lift(1);
    player.Click("PauseButton");
    player.Wait(0.5);
    RecordsAndReplays("fingers", player,
                      {"press name:PrivacyAcceptButton\n", "axis Vertical 1\n", "axis Horizontal ",
                       "press name:ExitButton\n", "press name:FireButton\nkey fire\n", "press name:PauseButton\n",
                       "expect GameManager.Brenko within 0.01 of "});
}

bool FullScreen(const PlayerAtTheWindow::Seen& seen) {
    return SDL_GetWindowFlags(seen.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The window shrunk to a pixel, grown to 10,000 and set square goes on
// playing, and clicks land where it now draws the buttons (between bars);
// F11 turns full screen on and off, stored, and the recording stores it too.
TEST(RecordInWindow, ResizedToAPixelTo10000AndSquareItGoesOnAndClicksLandOnTheButtons) {
    PlayerAtTheWindow player;
    player.WaitForScene("MainMenu");
    player.Resize({1, 1});
    player.Wait(0.2);
    player.Resize({10000, 10000});
    player.Wait(0.2);
    player.Resize({900, 900});
    player.WaitFor("the square window", [](const PlayerAtTheWindow::Seen& seen) {
        return seen.fit.picture().w == 900 && seen.fit.picture().y > 0;
    });
    player.Click("PrivacyAcceptButton");
    player.Click("ProfileConfirmButton");
    player.WaitFor("the profile's summary", Shown("SummaryContinueButton"));
    player.Hold(SDL_SCANCODE_F11, true);
    player.Hold(SDL_SCANCODE_F11, false);
    player.WaitFor("full screen", FullScreen);
    player.Wait(0.2);
    player.Hold(SDL_SCANCODE_F11, true);
    player.Hold(SDL_SCANCODE_F11, false);
    player.WaitFor("a window again", [](const PlayerAtTheWindow::Seen& seen) { return !FullScreen(seen); });
    RecordsAndReplays("resized", player,
                      {"press name:PrivacyAcceptButton\n", "press name:ProfileConfirmButton\n",
                       "pref int \"FullScreen\" 1\n", "pref int \"FullScreen\" 0\n", "expect pref \"FullScreen\" == 0\n"});
}

// The whole of mission 0 at the window, from the menu to its victory and
// back in the menu, recorded on a fresh store and replayed headless. A run
// of about two minutes: `make record-mission` runs it, CTest does not.
TEST(RecordInWindow, Mission0PlayedToItsVictoryReplaysHeadless) {
    PlayOptions options;
    options.storePath = std::string(BRENKO_TEST_BINARY_DIR) + "/recording/mission0.db";
    options.storeGiven = true;
    options.size = PlayerAtTheWindow::kWindow;
    options.record = std::string(BRENKO_TEST_BINARY_DIR) + "/recording/mission0.scn";
    fs::create_directories(fs::path(options.storePath).parent_path());
    fs::remove(options.storePath);

    PlayerAtTheWindow player;
    ThroughTheProfile(player);
    player.Click("PlayButton");
    IntoMission(player, "Level1Button");
    player.WaitFor("driving", Driving);
    player.HeadFor("Midpoint", [](const PlayerAtTheWindow::Seen& seen) { return !Driving(seen); });
    player.HeadFor("Mid2", Shown("SkipMidButton"));
    player.WaitFor("the middle scene's end",
                   [](const PlayerAtTheWindow::Seen& seen) { return !PlayerAtTheWindow::Shows(seen, "SkipMidButton"); });
    player.HeadFor("TrigerPoint", Shown("EnterButton"));
    player.Click("EnterButton");
    player.WaitFor("driving", Driving);
    player.HeadFor("EndAniamtion", [&](const PlayerAtTheWindow::Seen& seen) {
        return !Driving(seen) || Shown("NextButton")(seen);
    });
    player.WaitFor("the victory", Shown("NextButton"));
    player.WatchAdIfShown(3);
    player.Click("NextButton");
    player.WatchAdIfShown(4);
    player.WaitForScene("MainMenu");
    player.Wait(1);
    PlayAtTheWindow(options, player);
    ASSERT_TRUE(player.finished());
    std::string recorded = Read(*options.record);
    EXPECT_NE(recorded.find("expect scene == MainMenu\n"), std::string::npos) << recorded;
    Replayed replayed = Replay("run " + *options.record);
    EXPECT_EQ(replayed.exit, 0) << replayed.out;
}

}  // namespace
}  // namespace brenko
