#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner/RunnerFixture.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(RunnerTest, PassingScriptPrintsOkAndTheClosingLine) {
    std::string s = Script("pass.scn",
                           "# a comment\n\nboot\nrun 13.1\nexpect scene == MainMenu\nexpect Splash.Device != 0\n");
    EXPECT_EQ(Run({s}), Runner::kPassed);
    EXPECT_EQ(out.str(), "ok " + s + "\n1 passed, 0 failed\n");
}

TEST_F(RunnerTest, EveryFailedCheckIsReportedWithFileAndLineAndTheScriptGoesOn) {
    std::string s = Script("fail.scn",
                           "boot\n"
                           "expect scene == MainMenu\n"
                           "run 1\n"
                           "expect engine.timeScale == 0\n"
                           "expect scene == Startup\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":2: scene == MainMenu got Startup\n"));
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":4: engine.timeScale == 0 got 1\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":5:")));
    EXPECT_THAT(out.str(), HasSubstr("0 passed, 1 failed\n"));
}

TEST_F(RunnerTest, FailedCommandStopsTheScript) {
    std::string s = Script("stop.scn",
                           "set Splash.fadeDuration 2\n"
                           "expect scene == Nowhere\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":1: Splash.fadeDuration got no live Splash (script stopped)"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":2:")));
}

struct Malformed {
    const char* name;
    const char* script;
    const char* message;
};

class RunnerMalformedTest : public RunnerTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(RunnerMalformedTest, ExitsWithTwoNamingTheLine) {
    std::string s = Script("bad.scn", std::string("boot\n") + GetParam().script + "\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":2: "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().message));
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerMalformedTest,
    ::testing::Values(
        Malformed{"UnknownCommand", "jump 3", "unknown command \"jump\""},
        Malformed{"MisspeltType", "expect Splsh shown", "no component type \"Splsh\""},
        Malformed{"MisspeltField", "expect Splash.fadeDuraton == 1", "Splash has no field \"fadeDuraton\""},
        Malformed{"FieldOfAList", "expect Splash.groups.alpha == 1", "follows a list"},
        Malformed{"IndexOfAValue", "expect Splash.displayTime[0] == 1", "not a list"},
        Malformed{"UnknownComponentStep", "expect Splash.groups[0]:Nope shown", "no component type \"Nope\""},
        Malformed{"WrongArgumentCount", "frames", "takes 1 argument(s), got 0"},
        Malformed{"NotANumber", "run soon", "\"soon\" is not a number"},
        Malformed{"BadState", "expect Splash visible", "expected a state"},
        Malformed{"UnterminatedString", "expect log \"open", "unterminated string"},
        Malformed{"UnknownOperation", "call Splash.Explode", "Splash has no operation \"Explode\""},
        Malformed{"OperationArgumentCount", "call Splash.CheckDeviceSpecs 1", "takes 0 argument(s), got 1"},
        Malformed{"UnknownEngineField", "expect engine.gravity == 1", "no engine field \"gravity\""},
        Malformed{"BadPrefType", "pref bool First 1", "takes int, float or string"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, MissingFileCannotRunButOtherScriptsStillRun) {
    std::string good = Script("good.scn", "boot\n");
    EXPECT_EQ(Run({(dir / "absent.scn").string(), good}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("absent.scn: cannot be read"));
    EXPECT_THAT(out.str(), HasSubstr("ok " + good));
    EXPECT_THAT(out.str(), HasSubstr("1 passed, 1 failed"));
}

TEST_F(RunnerTest, MalformedLineLaterInTheScriptStopsItBeforeAnythingRuns) {
    std::string s = Script("late.scn", "boot\nsay started\nbogus\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), Not(HasSubstr("started")));
}

TEST_F(RunnerTest, RefsResolveStaticsListsComponentStepsAndOrdinals) {
    std::string s = Script("refs.scn",
                           "set LevelSelection.LevelNo 3\n"
                           "expect LevelSelection.LevelNo == 3\n"
                           "boot\n"
                           "frames 1\n"
                           "expect Splash#0.displayTime == 3\n"
                           "expect CanvasGroup#1:Text.text != \"\"\n"
                           "expect Splash.groups[2]:CanvasGroup.alpha >= 0\n");
    // The last line is malformed (>= is no operator): the whole script cannot run.
    EXPECT_EQ(Run({s}), Runner::kCannotRun);

    s = Script("refs2.scn",
               "set LevelSelection.LevelNo 3\n"
               "expect LevelSelection.LevelNo == 3\n"
               "boot\n"
               "frames 1\n"
               "expect Splash#0.displayTime == 3\n"
               "expect Splash.groups[1] == @CanvasGroup#1\n"
               "expect CanvasGroup#2:Text.text != \"\"\n"
               "expect Splash.groups[3] shown\n"
               "expect CanvasGroup#5 shown\n"
               "set Splash.displayTime 4.5\n"
               "expect Splash.displayTime == 4.5\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":8: Splash.groups[3] shown got index 3 past the end (3 entries)"));
    EXPECT_THAT(out.str(), HasSubstr(":9: CanvasGroup#5 shown got only 3 live CanvasGroup"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":11:")));
}

TEST_F(RunnerTest, EachScriptStartsFreshUnlessAStoreIsGiven) {
    std::string write = Script("write.scn", "pref int TotalCash 700\nset LevelSelection.LevelNo 2\n");
    std::string read = Script("read.scn", "expect pref TotalCash == 700\nexpect LevelSelection.LevelNo == 0\n");
    EXPECT_EQ(Run({write, read}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr("pref TotalCash == 700 got absent"));

    RunnerOptions stored;
    stored.storePath = (dir / "store" / "settings.db").string();
    EXPECT_EQ(Run({write, read}, stored), Runner::kPassed) << out.str();
}

TEST_F(RunnerTest, KitSettingsStartAtTheirDefaultsInEachScript) {
    std::string change = Script("change.scn", "set VehicleKitSettings.mobileController \"Gyro\"\n");
    std::string check = Script("check.scn", "expect VehicleKitSettings.mobileController == \"TouchScreen\"\n");
    EXPECT_EQ(Run({change, check}), Runner::kPassed) << out.str();
}

TEST_F(RunnerTest, NameRefsFindLiveObjectsShownOrNot) {
    std::string s = Script("names.scn",
                           "boot\n"
                           "frames 1\n"
                           "expect name:SplashCanvas shown\n"
                           "expect name:TitlePage:CanvasGroup.alpha >= 0\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    s = Script("names2.scn",
               "boot\n"
               "frames 1\n"
               "expect name:SplashCanvas shown\n"
               "expect name:TitlePage == @Splash.groups[1]\n"
               "expect name:Nobody shown\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":5: name:Nobody shown got no live object named \"Nobody\""));
    EXPECT_THAT(out.str(), Not(HasSubstr(":3:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":4:")));
}

TEST_F(RunnerTest, WorldReportsNeedLiveObjectsAndACollider) {
    std::string s = Script("world.scn",
                           "boot\n"
                           "enter name:SplashCanvas name:TitlePage\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: enter name:SplashCanvas name:TitlePage got \"TitlePage\" has no collider"));
    s = Script("kill.scn", "boot\nkill name:TitlePage\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: kill name:TitlePage got no Health (script stopped)"));
    s = Script("axis.scn", "axis Vertical fast\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    s = Script("drag.scn", "drag 1\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
}

TEST_F(RunnerTest, PrefChecksReadEachStoredType) {
    std::string s = Script("prefs.scn",
                           "pref int First 2\n"
                           "pref float Music 0.25\n"
                           "pref string Name \"Ana \\\"B\\\"\"\n"
                           "expect pref First == 2\n"
                           "expect pref Music == 0.25\n"
                           "expect pref Name == \"Ana \\\"B\\\"\"\n"
                           "expect pref pp absent\n"
                           "expect pref First absent\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":8: pref First absent got 2\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":7:")));
}

TEST_F(RunnerTest, LogChecksLookAtEveryLineSoFar) {
    std::string s = Script("log.scn",
                           "boot\n"
                           "set Splash.groups[0] none\n"
                           "expect Splash.groups[0] == none\n"
                           "run 0.1\n"
                           "expect nolog \"No canvas groups\"\n"
                           "expect log error \"anything\"\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":6: log error \"anything\" got no such line"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":3:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":5:")));
}

TEST_F(RunnerTest, SameSeedGivesTheSameRun) {
    std::string s = Script("seed.scn", "boot\nframes 1\ndump Splash\nrun 4.6\ndump Splash\n");
    RunnerOptions options;
    options.seed = 7;
    Run({s}, options);
    std::string first = out.str();
    Run({s}, options);
    EXPECT_EQ(out.str(), first);
}

TEST_F(RunnerTest, DumpShowsListsAndRecordsByTheirEntries) {
    std::string s = Script("dump.scn", "load GamePlay\nframes 1\ndump GameManager.playerCs\ndump Splash.Device\n");
    EXPECT_EQ(Run({s}), Runner::kPassed) << out.str();
    EXPECT_THAT(out.str(), HasSubstr("  Spoiler = [@Spoiler0, @Spoiler1, @Spoiler2, @Spoiler3]\n"));
    EXPECT_THAT(out.str(), HasSubstr("  carRims = [{Rim1 = [@Rim0, @Rim0, @Rim0, @Rim0]}, {Rim1 = [@Rim1,"));
    EXPECT_THAT(out.str(), HasSubstr("Splash.Device:\n  0\n"));
}

TEST_F(RunnerTest, BootTwiceStops) {
    std::string s = Script("twice.scn", "boot\nboot\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: boot got the app has already started (script stopped)"));
}

TEST_F(RunnerTest, LoadStartsTheAppOnAScene) {
    std::string s = Script("load.scn",
                           "load MainMenu\n"
                           "expect scene == MainMenu\n"
                           "load Startup\n"
                           "expect scene == MainMenu\n"
                           "frames 1\n"
                           "expect scene == Startup\n"
                           "load Nowhere\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":7: load Nowhere got no scene of that name"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":4:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":6:")));
}

}  // namespace
}  // namespace brenko
