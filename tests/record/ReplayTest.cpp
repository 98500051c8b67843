#include "app/runner/Script.h"
#include "runner/RunnerFixture.h"

namespace brenko {
namespace {

const std::string kHead = std::string("seed 3\n") + kRecordingMark + "\nboot\nframes 30\n";

// A game killed while it wrote its recording: the replay plays the whole
// lines, names the line it stopped at and the frame it reached.
TEST_F(RunnerTest, ARecordingCutOffMidLineReplaysUpToItsLastWholeFrameAndSaysWhereItStopped) {
    std::string cut = Script("cut.scn", kHead + "expect scene == Startup\nframes 2\npress name:Priv");
    EXPECT_EQ(Run({cut}), Runner::kPassed) << out.str();
    EXPECT_NE(out.str().find("note " + cut + ":7: the recording stops in the middle of this line"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("replayed up to its last whole frame, frame 32\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("ok " + cut), std::string::npos) << out.str();

    // A script that is no recording keeps its last line, newline or not.
    std::string plain = Script("plain.scn", "boot\nframes 3\nexpect scene == Lobby");
    EXPECT_EQ(Run({plain}), Runner::kFailed) << out.str();
    EXPECT_EQ(out.str().find("note "), std::string::npos) << out.str();
}

// A recording from a build whose content differs stops at the first line
// that no longer finds what it names.
TEST_F(RunnerTest, ARecordingOfOtherContentFailsAtTheFirstLineThatNoLongerResolvesNamingIt) {
    std::string other = Script("other.scn", kHead + "frames 800\npress name:PrivacyAcceptButton\nframes 1\n"
                                                    "press name:RetiredButton\nframes 1\nexpect scene == MainMenu\n");
    EXPECT_EQ(Run({other}), Runner::kFailed) << out.str();
    EXPECT_NE(out.str().find("FAIL " + other + ":8: name:RetiredButton got no live object named \"RetiredButton\" "
                             "(script stopped)"),
              std::string::npos)
        << out.str();
}

}  // namespace
}  // namespace brenko
