/*
 * Checks the ads, consent and expect commands of the script runner by running short scripts and
 * comparing the result code and the printed report. The fixture writes the script, runs it and
 * leaves its path and report in members that the assertions read afterwards. Three outcomes are
 * told apart: a malformed line means the script cannot run, a command that needs an ad and finds
 * none stops it as failed, and a check that does not hold fails it but lets later lines run.
 * Assertions look for line numbers, so the position of a command in the script text matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner/Runner.h"
#include "support/TempDir.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Runs one script, written to a fresh file, through the runner.
class AdsCommands : public ::testing::Test {
protected:
    int Run(const std::string& text) {
        path = dir.File("ads.scn");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. A named stream could still hold the text in its buffer when the runner opens
        // the file.
        std::ofstream(path) << text;
        // Cleared so that a test running two scripts matches only the second report.
        out.str("");
        return Runner({}, out, err).Run({path});
    }

    TempDir dir{"brenko-ads-commands"};
    std::string path;
    std::ostringstream out, err;
};

struct Malformed {
    // Becomes the suffix of the test name, so it must be unique in the list and hold only letters
    // and digits.
    const char* name;
    const char* line;
    // A fragment of the report, matched as a substring.
    const char* message;
};

class AdsMalformedCommand : public AdsCommands, public ::testing::WithParamInterface<Malformed> {};

TEST_P(AdsMalformedCommand, CannotRunAndSaysWhatIsWrong) {
    EXPECT_EQ(Run(std::string("boot\n") + GetParam().line + "\n"), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr(path + ":2: "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().message));
}

// The argument counts leave out the command word: `ads banner fill` has two arguments where three
// are needed, and a bare `consent` has none.
INSTANTIATE_TEST_SUITE_P(
    Lines, AdsMalformedCommand,
    ::testing::Values(
        Malformed{"UnknownKind", "ads video fill on", "`ads` takes KIND fill on|off, latency SECONDS, watch, close"},
        Malformed{"FillWithoutState", "ads banner fill", "takes 3 argument(s), got 2"},
        Malformed{"FillNotOnOff", "ads banner fill yes", "expected on or off, got \"yes\""},
        Malformed{"NotFill", "ads banner empty on", "`ads banner` takes fill on|off"},
        Malformed{"NegativeLatency", "ads latency -1", "`ads latency`: expected a number from 0 to 3600, got \"-1\""},
        Malformed{"LatencyNotANumber", "ads latency soon", "\"soon\" is not a number"},
        Malformed{"WatchWithArgument", "ads watch now", "takes 1 argument(s), got 2"},
        Malformed{"FailShowBanner", "ads failshow banner on", "got \"banner\""},
        Malformed{"FailShowUnknownKind", "ads failshow popup on", "KIND is banner, interstitial"},
        Malformed{"UnknownConsent", "consent maybe", "`consent` takes required, notrequired, updatefail or formfail"},
        Malformed{"ConsentCount", "consent", "takes 1 argument(s), got 0"},
        Malformed{"ShowingBannerKind", "expect ads.showing == banner", "got \"banner\""},
        Malformed{"ShowingWithoutEquals", "expect ads.showing interstitial", "takes 3 argument(s), got 2"},
        Malformed{"LoadsUnknownKind", "expect ads.loads popup == 1", "KIND is banner"},
        Malformed{"LoadsNotAWholeNumber", "expect ads.loads banner == 1.5", "whole number"},
        Malformed{"LoadsWrongOperator", "expect ads.loads banner != 1", "expected ==, got \"!=\""},
        Malformed{"UnknownPlacement", "expect ads.banner middle shown", "PLACEMENT is topleft"},
        Malformed{"BannerState", "expect ads.banner topleft visible", "takes shown or hidden"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsCommands, WatchOrCloseWithNoAdOnScreenStopsTheScript) {
    EXPECT_EQ(Run("boot\nframes 2\nads watch\nexpect scene == Nowhere\n"), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":3: ads watch got no full-screen ad on screen (script stopped)"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":4:")));

    EXPECT_EQ(Run("boot\nads close\n"), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: ads close got no full-screen ad on screen (script stopped)"));
}

// `ads dismiss` closes the full-screen ad on screen, and with none there
// it does nothing, so a flow can go on whatever the ad network did.
TEST_F(AdsCommands, DismissClosesTheAdOnScreenAndIsHarmlessWithoutOne) {
    // The first dismiss meets an empty screen. The run of 2.1 s outlasts the 2 s loading freeze,
    // so the interstitial is up for the second one, and a frame later the time scale must be back
    // at 1.
    EXPECT_EQ(Run("boot\n"
                  "frames 2\n"
                  "ads dismiss\n"
                  "call AdmobAdManager.ShowAdmobInterstitialAd\n"
                  "run 2.1\n"
                  "expect ads.showing == interstitial\n"
                  "ads dismiss\n"
                  "expect ads.showing == none\n"
                  "frames 1\n"
                  "expect engine.timeScale == 1\n"),
              Runner::kPassed)
        << out.str();
}

TEST_F(AdsCommands, FailedChecksSayWhatWasFoundAndTheScriptGoesOn) {
    EXPECT_EQ(Run("boot\n"
                  "frames 2\n"
                  "expect ads.showing == interstitial\n"
                  "expect ads.loads rewarded == 2\n"
                  "expect ads.banner topleft shown\n"
                  "call AdmobAdManager.ShowAdMobBannerTopLeft\n"
                  "frames 1\n"
                  "expect ads.banner topleft hidden\n"
                  "expect ads.banner topright hidden\n"),
              Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":3: ads.showing == interstitial got none\n"));
    EXPECT_THAT(out.str(), HasSubstr(":4: ads.loads rewarded == 2 got 1\n"));
    EXPECT_THAT(out.str(), HasSubstr(":5: ads.banner topleft shown got hidden\n"));
    EXPECT_THAT(out.str(), HasSubstr(":8: ads.banner topleft hidden got shown\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":9:")));
}

}  // namespace
}  // namespace brenko
