#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <SDL_image.h>

#include "RunnerFixture.h"
#include "app/runner/Runner.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// The runner's own fixture, with the picture's script named for it.
class ShotTest : public RunnerTest {
protected:
    std::string Script(const std::string& text) { return RunnerTest::Script("shot.scn", text); }
    std::string Script(const std::string& name, const std::string& text) { return RunnerTest::Script(name, text); }
    int Run(const std::string& script) { return RunnerTest::Run({script}); }
};

TEST_F(ShotTest, WritesTheFrameAsA1280x720PngWithNoDisplay) {
    std::string png = (dir / "menu.png").string();
    EXPECT_EQ(Run(Script("load MainMenu\nframes 3\nshot " + png + "\n")), Runner::kPassed) << out.str();
    // Loading the file back shows that it is a readable image and not merely that something was
    // written. The surface is ours to free.
    SDL_Surface* picture = IMG_Load(png.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 1280);
    EXPECT_EQ(picture->h, 720);
    SDL_FreeSurface(picture);
}

TEST_F(ShotTest, AnUnwritablePathFailsTheLineAndNamesThePath) {
    std::string png = (dir / "no-such-folder" / "menu.png").string();
    // The `shot` is the script's second line, hence `:2:` below. The `expect` after it leaves the
    // script something to stop before.
    std::string script = Script("load MainMenu\nshot " + png + "\nexpect scene == MainMenu\n");
    EXPECT_EQ(Run(script), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(script + ":2: shot " + png + " got cannot write " + png));
    EXPECT_THAT(out.str(), HasSubstr("(script stopped)"));
}

// The picture is made, but the disk refuses it: that is no picture written.
TEST_F(ShotTest, AWriteThatFailsFailsTheLine) {
    // /dev/full can be opened but answers writes with ENOSPC, so this reaches a later failure than
    // the missing folder above.
    std::string script = Script("load MainMenu\nshot /dev/full\n");
    EXPECT_EQ(Run(script), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(script + ":2: shot /dev/full got cannot write /dev/full: No space left on device"));
}

TEST_F(ShotTest, TakesExactlyOnePath) {
    EXPECT_EQ(Run(Script("shot\n")), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("`shot` takes 1 argument(s), got 0"));
}

// Counts the picture's pixels in a rectangle that pass `test`.
template <class Test>
int CountIn(const std::string& png, SDL_Rect r, Test test) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return -1;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            const uint8_t* p = static_cast<const uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
            n += test(p[0], p[1], p[2]) ? 1 : 0;
        }
    SDL_FreeSurface(picture);
    return n;
}

// Driving in mission 0: the chase view shows the sky above the street and
// the driven car from behind, its red tail lights low in the middle; the
// map from above, of the same frame, has no sky.
TEST_F(ShotTest, TheChaseViewSeesTheCarFromBehindUnderTheSkyAndTopSeesTheMap) {
    std::string chase = (dir / "chase.png").string(), top = (dir / "top.png").string();
    std::string script = Script("set Splash.Device 1\nload GamePlay\nrun 12.2\naxis Vertical 1\nrun 1\nshot " + chase +
                                "\nview top\nshot " + top + "\n");
    ASSERT_EQ(Run(script), Runner::kPassed) << out.str();
    auto sky = [](int r, int g, int b) { return b > 150 && b > r + 20 && g > r; };
    auto tailLight = [](int r, int g, int b) { return r > 170 && g < 70 && b < 70; };
    SDL_Rect above{300, 190, 680, 40}, carsBack{440, 380, 400, 260};
    EXPECT_GT(CountIn(chase, above, sky), above.w * above.h / 2);
    EXPECT_GT(CountIn(chase, carsBack, tailLight), 100);
    EXPECT_EQ(CountIn(top, above, sky), 0);
}

// Without OpenGL (EGL finds no driver) a picture cannot be made: the line
// fails and names what is missing; the game itself would run on.
TEST_F(ShotTest, WithoutOpenGLTheShotFailsNamingWhatIsMissing) {
    std::string script = Script("load MainMenu\nshot " + (dir / "x.png").string() + "\n");
    std::string command = std::string("env -u DISPLAY __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent ") + BRENKO_BRENKO_EXE +
                          " run " + script + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string report;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) report.append(buffer, n);
    int status = pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), Runner::kFailed);
    EXPECT_THAT(report, HasSubstr(script + ":2: shot "));
    EXPECT_THAT(report, HasSubstr("got no OpenGL for the 3D view: EGL has no surfaceless platform"));
    EXPECT_THAT(report, HasSubstr("libegl-mesa0"));
}

TEST_F(ShotTest, ViewTakesChaseOrTop) {
    EXPECT_EQ(Run(Script("view sideways\n")), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("`view`: expected chase or top, got \"sideways\""));
    EXPECT_EQ(Run(Script("view\n")), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("`view` takes 1 argument(s), got 0"));
}

// Views switched back and forth with pictures taken through each leave the
// game where the same script without them leaves it.
TEST_F(ShotTest, AViewNeverChangesTheGame) {
    std::string png = (dir / "view.png").string();
    auto drive = [&](const std::string& views) {
        return "seed 3\nload GamePlay\nrun 12.2\n" + views +
               "axis Vertical 1\naxis Horizontal 0.4\nrun 2\n" + views + "run 1\n"
               "dump GameManager.Brenko\ndump name:Sparrow\n";
    };
    ASSERT_EQ(Run(Script("plain.scn", drive(""))), Runner::kPassed) << out.str();
    std::string plain = out.str();
    std::string views = "view top\nshot " + png + "\nview chase\nshot " + png + "\n";
    ASSERT_EQ(Run(Script("views.scn", drive(views))), Runner::kPassed) << out.str();
    auto dumps = [](const std::string& report) { return report.substr(report.find("GameManager.Brenko")); };
    std::string viewed = out.str();
    EXPECT_EQ(dumps(viewed.substr(0, viewed.rfind("ok "))), dumps(plain.substr(0, plain.rfind("ok "))));
}

// The command line around the window: help, and what a bad --size gets.
struct CommandCase {
    const char* name;
    const char* args;
    int exit;
    const char* env = "";
};

class CommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(CommandLineTest, ExitsAsDocumented) {
    const CommandCase& c = GetParam();
    // `env -u` removes the display variables inherited from whoever runs the tests. `c.env` comes
    // after it so that a row can put one back: DisplayGone runs with DISPLAY=:97 and the other two
    // unset.
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + c.env + " " +
                          BRENKO_BRENKO_EXE + " " + c.args + " > /dev/null 2>&1";
    int status = std::system(command.c_str());
    // WEXITSTATUS has a meaning only when the process ended normally, so that is asserted first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exit);
}

INSTANTIATE_TEST_SUITE_P(Brenko, CommandLineTest,
                         ::testing::Values(CommandCase{"Help", "help", 0}, CommandCase{"DashHelp", "--help", 0},
                                           CommandCase{"PlayHelp", "play --help", 0},
                                           CommandCase{"RunHelp", "run --help", 0},
                                           CommandCase{"SizeWithoutHeight", "play --size 1280", 2},
                                           CommandCase{"SizeTooSmall", "play --size 10x10", 2},
                                           CommandCase{"UnknownPlayOption", "play --fast", 2},
                                           // A recording never writes over the store or the content.
                                           CommandCase{"RecordOverTheStore",
                                                       "play --store /tmp/brenko-cl.db --record /tmp/brenko-cl.db", 2},
                                           CommandCase{"RecordOverTheStoresWal",
                                                       "play --store /tmp/brenko-cl.db --record /tmp/brenko-cl.db-wal", 2},
                                           CommandCase{"RecordOverContent", "play --record " BRENKO_CONTENT_DIR "/menu.json", 2},
                                           // Every number is read by one checked reader: past 64 bits,
                                           // signed, spaced or huge, each is a usage error.
                                           CommandCase{"PlaySeedPast64Bits", "play --seed 18446744073709551616", 2},
                                           CommandCase{"RunSeedPast64Bits", "run --seed 18446744073709551616 x.scn", 2},
                                           CommandCase{"PlaySeedSigned", "play --seed -1", 2},
                                           CommandCase{"RunChaosPast64Bits", "run --ads-chaos 99999999999999999999 x.scn", 2},
                                           CommandCase{"RunJobsPast64Bits", "run -j 18446744073709551617 x.scn", 2},
                                           CommandCase{"SizePast64Bits", "play --size 99999999999999999999x720", 2},
                                           CommandCase{"SizeSigned", "play --size +800x600", 2},
                                           CommandCase{"NoDisplay", "play --size 800x600", 1},
                                           // A display that is gone: SDL would draw on its offscreen driver.
                                           CommandCase{"DisplayGone", "play --size 800x600", 1, "DISPLAY=:97"},
                                           CommandCase{"UnknownCommand", "fly", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brenko
