// The window's speakers under Xvfb: SDL's "disk" sound driver stands in for
// a sound card and writes what it is given to a file, which must hold the
// mix that `listen` writes; without a sound device the window plays silent
// and says so once.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "runner/RunnerFixture.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr size_t kBytesPerFrame = 4;      // 16-bit stereo
constexpr size_t kFramesPerFrame = 800;   // 1/60 s at 48 kHz
constexpr size_t kWavHeaderBytes = 44;

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SpeakersTest : public RunnerTest {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    }

    // Plays two seconds of the menu in the window with SDL's sound driver
    // `driver`, listening too; the exit status.
    int PlayMenu(const std::string& driver) {
        std::string script = Script("menu.scn", "load MainMenu\nlisten " + (dir / "heard.wav").string() + "\nrun 2\n");
        std::string command = "env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=" + driver +
                              " SDL_DISKAUDIOFILE=" + (dir / "speakers.raw").string() +
                              " timeout 120 xvfb-run -a -f " + (dir / "Xauthority").string() +
                              " -s '-screen 0 1280x720x24' " + BRENKO_BRENKO_EXE +
                              " play --script " + script + " > " + (dir / "out.txt").string() + " 2> " +
                              (dir / "err.txt").string();
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SpeakersTest, TheSpeakersPlayWhatListenWrites) {
    ASSERT_EQ(PlayMenu("disk"), 0) << ReadAll(dir / "err.txt");
    std::string heard = ReadAll(dir / "heard.wav").substr(kWavHeaderBytes), speakers = ReadAll(dir / "speakers.raw");
    EXPECT_THAT(ReadAll(dir / "err.txt"), Not(HasSubstr("without sound")));
    // A piece from inside each of a few frames: a slow frame may leave a gap
    // between frames, or drop one, but never cuts into one.
    int found = 0;
    for (size_t frame : {30, 60, 90, 110}) {
        std::string piece = heard.substr((frame * kFramesPerFrame + 100) * kBytesPerFrame, 480 * kBytesPerFrame);
        ASSERT_NE(piece, std::string(piece.size(), '\0')) << "the menu music is heard in frame " << frame;
        found += speakers.find(piece) != std::string::npos;
    }
    EXPECT_GE(found, 3);
}

TEST_F(SpeakersTest, WithoutASoundDeviceTheWindowPlaysSilentAndSaysSoOnce) {
    ASSERT_EQ(PlayMenu("dummy"), 0);
    std::string err = ReadAll(dir / "err.txt");
    EXPECT_THAT(err, HasSubstr("brenko play: playing without sound"));
    EXPECT_EQ(err.find("without sound"), err.rfind("without sound"));
    EXPECT_THAT(ReadAll(dir / "out.txt"), HasSubstr("1 passed, 0 failed"));
}

}  // namespace
}  // namespace brenko
