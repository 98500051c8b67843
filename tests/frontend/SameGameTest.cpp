#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "frontend/KeyControls.h"
#include "frontend/Layout.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CharacterWalker.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

namespace brenko {

namespace {

// One stretch of play: keys held (up, down, right, left) for some frames,
// then optionally the button pressed.
struct Stretch {
    bool up, down, right, left;
    int frames;
    const char* pressAfter = nullptr;
};

// Past mission 0's opening: the player drives off, steers, lets go and
// coasts, gets out, and walks and turns on foot.
const std::vector<Stretch> kPlay = {
    {false, false, false, false, 760},
    {true, false, false, false, 120},
    {true, false, true, false, 60},
    {false, false, false, false, 60},
    {false, true, false, false, 90, "ExitButton"},
    {true, false, false, true, 90},
    {false, true, false, false, 30},
};

std::string Vector(Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f", double(v.x), double(v.y), double(v.z));
    return text;
}

float Axis(bool plus, bool minus) { return float(plus) - float(minus); }

// The window's keys and the runner's axes are one input: the same play
// leaves the driven car and Brenko at the same places, frame for frame.
class SameGameTest : public GameFixture {
protected:
    void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_SCANCODE_TO_KEYCODE(code);
        keys.Handle(event, engine);
    }

    // At the window: keys go down and up, and before each frame the
    // window's key controls hand the engine its axes.
    void PlayAtTheWindow() {
        for (const Stretch& s : kPlay) {
            Key(SDL_SCANCODE_UP, s.up);
            Key(SDL_SCANCODE_DOWN, s.down);
            Key(SDL_SCANCODE_RIGHT, s.right);
            Key(SDL_SCANCODE_LEFT, s.left);
            for (int i = 0; i < s.frames; ++i) {
                keys.Apply(engine, false);
                engine.Frame(kFrame);
            }
            if (s.pressAfter) Press(s.pressAfter);
        }
    }

    // The same as a script, with the places the window left as checks.
    std::string Script(Vec3 car, Vec3 brenko) const {
        std::ostringstream text;
        text << "load GamePlay\n";
        for (const Stretch& s : kPlay) {
            text << "axis Vertical " << Axis(s.up, s.down) << "\naxis Horizontal " << Axis(s.right, s.left) << "\n";
            text << "frames " << s.frames << "\n";
            if (s.pressAfter) text << "press name:" << s.pressAfter << "\n";
        }
        text << "expect GameManager.currentPlayer.position == " << Vector(car) << "\n";
        text << "expect GameManager.Brenko.position == " << Vector(brenko) << "\n";
        return text.str();
    }

    Layout layout = Layout::Load();
    KeyControls keys{layout};
};

TEST_F(SameGameTest, TheWindowsKeysAndTheRunnersAxesPlayTheSameGame) {
    ASSERT_TRUE(game.StartOn("GamePlay"));
    Vec3 start = Named("Sparrow")->transform.position();
    PlayAtTheWindow();
    CarController* car = CarController::activePlayerVehicle.get();
    ASSERT_NE(car, nullptr);
    Vec3 parked = car->transform().position();
    Vec3 brenko = Named("Brenko")->transform.position();
    ASSERT_GT((parked - start).Length(), 20) << "the car never drove";
    ASSERT_GT((brenko - parked).Length(), 5) << "Brenko never walked";

    TempDir dir{"brenko-samegame"};
    std::string path = dir.File("window.scn");
    std::ofstream(path) << Script(parked, brenko);
    std::ostringstream out, err;
    EXPECT_EQ(Runner({}, out, err).Run({path}), Runner::kPassed) << out.str();
}

}  // namespace

}  // namespace brenko
