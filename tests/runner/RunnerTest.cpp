/*
 * Runs small scenario scripts through the runner and checks the exit status and the text it
 * reports. A test writes its script with Script, passes the path to Run and reads `out`, which
 * holds the text of the latest Run only, so a test that compares two runs copies it in between. A
 * script is read and checked whole before it starts: a malformed line gives kCannotRun and nothing
 * runs, while a line that fails during the run gives kFailed. A failed `expect` lets the script go
 * on, but a failed command stops it. Expected messages hold line numbers that count from 1,
 * comments and blank lines included, so a line added to a script shifts them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runner/RunnerFixture.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(RunnerTest, PassingScriptPrintsOkAndTheClosingLine) {
    // The comment and the blank line must be skipped without a report, and both checks must hold
    // once 13.1 s have taken the game from its first scene to MainMenu.
    std::string s = Script("pass.scn",
                           "# a comment\n\nboot\nrun 13.1\nexpect scene == MainMenu\nexpect Splash.Device != 0\n");
    EXPECT_EQ(Run({s}), Runner::kPassed);
    // The whole output is compared, so any extra text fails the test. The closing line counts
    // scripts, not checks: two checks passed here and it says 1.
    EXPECT_EQ(out.str(), "ok " + s + "\n1 passed, 0 failed\n");
}

TEST_F(RunnerTest, EveryFailedCheckIsReportedWithFileAndLineAndTheScriptGoesOn) {
    // Right after boot the scene is Startup and time runs at scale 1, so the checks on the second
    // and fourth lines fail and the one on the fifth holds. That last check passes silently, and
    // the two failures before it do not stop the script.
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
    // Two failed checks still make one failed script.
    EXPECT_THAT(out.str(), HasSubstr("0 passed, 1 failed\n"));
}

// Splash and its field are known by type, so the script passes the check before the run; only at
// the `set` does it turn out that no Splash is live, as nothing has booted. The second line would
// fail too if it ran, so its absence from the output shows that the script stopped.
TEST_F(RunnerTest, FailedCommandStopsTheScript) {
    std::string s = Script("stop.scn",
                           "set Splash.fadeDuration 2\n"
                           "expect scene == Nowhere\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":1: Splash.fadeDuration got no live Splash (script stopped)"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":2:")));
}

// One bad line and what the runner must say about it. Three suites share this type, and they put
// different lines before the bad one.
struct Malformed {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    const char* script;
    // Looked for as a part of the output, so a case can give just the words that tell its error
    // apart.
    const char* message;
};

// Deriving from RunnerTest gives the parameterised tests the same Script, Run and `out` as the
// plain ones.
class RunnerMalformedTest : public RunnerTest, public ::testing::WithParamInterface<Malformed> {};

TEST_P(RunnerMalformedTest, ExitsWithTwoNamingTheLine) {
    // `boot` takes the first line, so the bad one is the second, as the message must say. It also
    // matters to the SeedAfterBoot case: `seed 3` is well formed and wrong only because a command
    // comes before it.
    std::string s = Script("bad.scn", std::string("boot\n") + GetParam().script + "\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":2: "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().message));
}

// Besides the shape of a line, these cover names and paths that are checked against the described
// types. `Splash.groups.alpha` is refused because `groups` is a list and needs an index before a
// field can follow, and `Splash.displayTime[0]` because a single value takes no index.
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
        Malformed{"BadPrefType", "pref bool First 1", "takes int, float or string"},
        Malformed{"CountWithoutNumber", "expect Splash:Text#x.text == \"\"", "expected a number from 0 to 2147483647 after #"},
        Malformed{"ChildWithoutNumber", "expect Splash.groups[0]/ shown", "expected a number from 0 to 2147483647 after /"},
        Malformed{"ChildOfAList", "expect Splash.groups/0 shown", "follows something that is not an object"},
        Malformed{"UnknownAxis", "axis Throttle 1", "`axis`: expected Vertical or Horizontal, got \"Throttle\""},
        Malformed{"SeedAfterBoot", "seed 3", "`seed` must be the first command"},
        Malformed{"PlaceHalfAnOffset", "place Splash @Splash 1 2", "`place` takes REF @OTHER [DX DY DZ]"},
        Malformed{"FaceNothing", "face Splash", "takes 2 argument(s), got 1"},
        Malformed{"DistanceWithoutOf", "expect Splash within 3 to @Splash", "takes of @OTHER"}),
    [](const auto& info) { return std::string(info.param.name); });

// Numbers a command takes are finite and in the command's range; a line
// that breaks this stops the script before anything of it runs.
class RunnerNumberTest : public RunnerTest, public ::testing::WithParamInterface<Malformed> {};

// The `say` comes first so that "started" would show if the runner carried out lines as it read
// them. With `load` second, the bad number is on the third line.
TEST_P(RunnerNumberTest, OutOfRangeIsAScriptErrorBeforeAnythingRuns) {
    std::string s = Script("numbers.scn", std::string("say started\nload MainMenu\n") + GetParam().script + "\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":3: "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().message));
    EXPECT_THAT(out.str(), Not(HasSubstr("started")));
}

// Many cases sit just past an end of a range: 3600.5 for `run`, 1001 for `fps`, 2147483648 for an
// int pref. Others differ by type: 1e400 does not fit a double and so is no number, 1e20 is a
// number but too large for an int, and 1e39 fits a double but not a float, which ends near 3.4e38.
// The nan cases are needed because nan compares false with both ends of a range, so a test for
// "too low or too high" alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Lines, RunnerNumberTest,
    ::testing::Values(
        Malformed{"RunInfinite", "run inf", "`run`: expected a number from 0 to 3600, got \"inf\""},
        Malformed{"RunNan", "run nan", "`run`: expected a number from 0 to 3600, got \"nan\""},
        Malformed{"RunBeyondDouble", "run 1e400", "`run`: \"1e400\" is not a number"},
        Malformed{"RunNegative", "run -0.5", "got \"-0.5\""},
        Malformed{"RunOverAnHour", "run 3600.5", "got \"3600.5\""},
        Malformed{"FpsInfinite", "fps inf", "`fps`: expected a number from 1 to 1000, got \"inf\""},
        Malformed{"FpsNan", "fps nan", "`fps`: expected a number from 1 to 1000, got \"nan\""},
        Malformed{"FpsZero", "fps 0", "got \"0\""},
        Malformed{"FpsNegative", "fps -5", "got \"-5\""},
        Malformed{"FpsTooHigh", "fps 1001", "got \"1001\""},
        Malformed{"FramesNegative", "frames -1", "`frames`: expected a whole number from 0 to 1000000, got \"-1\""},
        Malformed{"FramesFraction", "frames 2.5", "got \"2.5\""},
        Malformed{"FramesTooMany", "frames 1e7", "got \"1e7\""},
        Malformed{"FramesNan", "frames nan", "got \"nan\""},
        Malformed{"LatencyNan", "ads latency nan", "`ads latency`: expected a number from 0 to 3600, got \"nan\""},
        Malformed{"LatencyInfinite", "ads latency inf", "`ads latency`: expected a number from 0 to 3600, got \"inf\""},
        Malformed{"MemoryHuge", "memory 1e20", "`memory`: expected a whole number from 0 to 1048576"},
        Malformed{"PrefIntHuge", "pref int TotalCash 1e20", "`pref int TotalCash`: expected a whole number"},
        Malformed{"PrefIntJustPast", "pref int TotalCash 2147483648", "got \"2147483648\""},
        Malformed{"PrefFloatInfinite", "pref float Volume inf", "`pref float Volume`: expected a number"},
        Malformed{"PrefFloatBeyondFloat", "pref float Volume 1e39", "got \"1e39\""},
        Malformed{"SlideNan", "slide MainMenu.musicSlider nan", "got \"nan\""},
        Malformed{"AxisInfinite", "axis Vertical -inf", "got \"-inf\""},
        Malformed{"AxisPastFullStick", "axis Horizontal 1.5", "`axis Horizontal`: expected a number from -1 to 1"},
        Malformed{"PlaceOffsetInfinite", "place Splash @Splash 0 inf 0", "`place Splash @Splash 0`: expected a number"},
        Malformed{"PlaceOffsetPastTheWorld", "place Splash @Splash 0 3.4e38 0", "got \"3.4e38\""},
        Malformed{"SetPositionPastTheWorld", "set name:MainMenu.position 0 0 2e6", "\"2e6\" is beyond the world's bound"},
        Malformed{"SetSpeedPastTheWorld", "set GameManager.Brenko:Rigidbody.velocity -1e30 0 0",
                  "\"-1e30\" is beyond the world's bound"},
        Malformed{"DistanceNegative", "expect Splash within -1 of @Splash", "`expect Splash within`: expected a number from 0"},
        Malformed{"DragNan", "drag 1 nan", "`drag 1`: expected a number"},
        Malformed{"SetNan", "set Splash.fadeDuration nan", "\"nan\" is not a finite number"},
        Malformed{"SetVectorInfinite", "set name:MainMenu.position 0 inf 0", "\"inf\" is not a finite number"},
        Malformed{"SetVectorBeyondFloat", "set name:MainMenu.position 0 0 1e39", "that a float can hold"},
        Malformed{"ExpectInfinite", "expect Splash.fadeDuration == -inf", "\"-inf\" is not a finite number"},
        Malformed{"CallArgumentNan", "call LevelSelection.LevelSelect nan", "\"nan\" is not a finite number"},
        Malformed{"LoadsHuge", "expect ads.loads banner == 1e20", "expected a whole number from 0 to 2147483647"},
        Malformed{"RefIndexHuge", "expect Splash.groups[99999999999999999999] shown", "expected [number] from 0"},
        Malformed{"RefOrdinalHuge", "expect Splash#99999999999999999999 shown", "expected a number from 0"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the cases above: the ends themselves belong to the ranges. 3.4e38 is just
// below the largest float, and the two int prefs are the smallest and largest 32-bit values, read
// back to show that they are stored unchanged.
TEST_F(RunnerTest, NumbersAtTheEndsOfTheirRangesRun) {
    std::string s = Script("ends.scn",
                           "fps 1000\n"
                           "fps 1\n"
                           "frames 0\n"
                           "run 0\n"
                           "ads latency 3600\n"
                           "ads latency 0\n"
                           "memory 0\n"
                           "pref int Low -2147483648\n"
                           "pref int High 2147483647\n"
                           "pref float Big 3.4e38\n"
                           "expect pref Low == -2147483648\n"
                           "expect pref High == 2147483647\n"
                           "boot\n"
                           "frames 1\n"
                           "expect scene == Startup\n");
    EXPECT_EQ(Run({s}), Runner::kPassed) << out.str();
}

// Offsets within range that add up to a place beyond the world's bound stop
// the line: nothing is ever put where its position would overflow.
TEST_F(RunnerTest, PlacesThatAddUpPastTheWorldsBoundStopTheLine) {
    // An object placed relative to itself moves on from where it is, so the two moves add up to
    // 1800000 along x. Each offset alone is within range and passes the check before the run; the
    // sum is known only when the second `place` runs, hence kFailed and not kCannotRun.
    std::string s = Script("far.scn",
                           "boot\n"
                           "place Splash @Splash 900000 0 0\n"
                           "place Splash @Splash 900000 0 0\n"
                           "say after\n");
    EXPECT_EQ(Run({s}), Runner::kFailed) << out.str();
    EXPECT_THAT(out.str(), HasSubstr(":3: place Splash @Splash got a place beyond the world's bound"));
    EXPECT_THAT(out.str(), Not(HasSubstr("after")));
}

// A NUL byte in a line is named, so that no message is cut at it.
TEST_F(RunnerTest, ANulByteInALineIsAScriptErrorNamingItsColumn) {
    // The length is given because a string made from the bare literal would end at the NUL. The 12
    // bytes are "boot" with its newline (5), "say a" (5), the NUL and the "b". Columns count from
    // 1, so after the five characters of "say a" the NUL is at column 6.
    std::string s = Script("nul.scn", std::string("boot\nsay a\0b\n", 12));
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr(s + ":2: holds a NUL byte at column 6"));
}

// 1e300 is a finite double, so the script passes the check before the run. The field cannot hold
// it, and the `set` fails when it runs, which stops the script before the `say`.
TEST_F(RunnerTest, ADecimalBeyondTheFieldsRangeFailsTheSet) {
    std::string s = Script("decimal.scn",
                           "boot\n"
                           "set Splash.fadeDuration 1e300\n"
                           "say after\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: set Splash.fadeDuration 1e300 got Splash.fadeDuration is out of range"));
    EXPECT_THAT(out.str(), Not(HasSubstr("after")));
}

// A ref that cannot name anything is a script error in every command that
// takes one, not a failure found while it runs.
class RunnerBadRefTest : public RunnerTest, public ::testing::WithParamInterface<Malformed> {};

// As with the numbers, "started" must not appear, although the bad ref is on the third line. All
// messages here share the words "bad ref", and the case adds what is wrong with the ref.
TEST_P(RunnerBadRefTest, IsAScriptError) {
    std::string s = Script("refs.scn", std::string("say started\nload GamePlay\n") + GetParam().script + "\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + s + ":3: bad ref "));
    EXPECT_THAT(out.str(), HasSubstr(GetParam().message));
    EXPECT_THAT(out.str(), Not(HasSubstr("started")));
}

// The refs are followed through the described types before any object is live. In
// `GameManager.Brenko.actve`, `Brenko` is known to be an object, and an object has no such field.
// `TpsPlayer.Gm.HEalthbol` shows that the path also goes on through a reference to a controller,
// as the error names GameManager. Both the target of a command and an @ argument are checked.
INSTANTIATE_TEST_SUITE_P(
    Commands, RunnerBadRefTest,
    ::testing::Values(
        Malformed{"DumpAtRef", "dump @GameManager.HealthButton", "expected a type name"},
        Malformed{"DumpMisspeltField", "dump GameManager.HealthButon", "GameManager has no field \"HealthButon\""},
        Malformed{"Set", "set GameManager.Brenko.actve true", "object has no field \"actve\""},
        Malformed{"SetValueRef", "set GameManager.Brenko.position @Nobody", "no component type \"Nobody\""},
        Malformed{"Press", "press GameManager.Skp", "no field \"Skp\""},
        Malformed{"Call", "call GameManger.pass 1", "no component type \"GameManger\""},
        Malformed{"CallArgument", "call MainMenu.gotonextPanel @MainMenu.nope", "no field \"nope\""},
        Malformed{"Type", "type GameManager.panel[x] hi", "expected [number]"},
        Malformed{"Slide", "slide GameManager.musicSlider.value.x 1", "follows a value that has no fields"},
        Malformed{"Enter", "enter GameManager.Brenko tag:", "expected a tag after tag:"},
        Malformed{"Kill", "kill GameManager.Brenko:Nope", "no component type \"Nope\""},
        Malformed{"ExpectAt", "expect GameManager.Brenko at GameManager.Brenko/x", "expected a number from 0 to 2147483647 after /"},
        Malformed{"ThroughAController", "expect TpsPlayer.Gm.HEalthbol == true", "GameManager has no field \"HEalthbol\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, MissingFileCannotRunButOtherScriptsStillRun) {
    std::string good = Script("good.scn", "boot\n");
    // The unreadable script comes first, to show that it does not keep the next one from running.
    // The exit status is that of the worse result, and the closing line counts the unreadable
    // script as failed.
    EXPECT_EQ(Run({(dir / "absent.scn").string(), good}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr("absent.scn: cannot be read"));
    EXPECT_THAT(out.str(), HasSubstr("ok " + good));
    EXPECT_THAT(out.str(), HasSubstr("1 passed, 1 failed"));
}

// A handler that uses a reference set to none stops; the app goes on, and the
// line that caused it fails.
TEST_F(RunnerTest, AMissingReferenceFailsTheLineThatCausedItAndTheGameGoesOn) {
    // Clearing the reference on the third line harms nothing yet, and the first call of `ondead`
    // must not be blamed. The third call, on the sixth line, is the one expected to report
    // MidPoint2. The check on the eighth line then holds, so the game still runs in the same
    // scene.
    std::string script = Script("ref.scn",
                                "load GamePlay\nrun 13\nset GameManager.MidPoint2 none\ncall GameManager.ondead\n"
                                "call GameManager.ondead\ncall GameManager.ondead\nrun 1\nexpect scene == GamePlay\n");
    EXPECT_EQ(Run({script}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(script + ":6: no missing reference got missing reference: GameManager on "
                                     "\"GameManager\": MidPoint2 is not set, frame "));
    // Both lines must stay out of the report: the last check holds, and the first call does not
    // fail.
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr(":8:")));
    EXPECT_THAT(out.str(), ::testing::Not(HasSubstr(":4:")));
}

TEST_F(RunnerTest, ADirectoryIsNoScript) {
    EXPECT_EQ(Run({dir.string()}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), HasSubstr(dir.string() + ": is a directory, not a script"));
    // Under chaos the text of a script also decides how it runs, as a line `# ads: strict` turns
    // the chaos off, so a directory has to be refused on that path too.
    RunnerOptions chaos;
    chaos.adsChaos = 1;
    EXPECT_EQ(Run({dir.string()}, chaos), Runner::kCannotRun);
}

// The first two lines are good, and the bad one comes last. If lines were checked only when
// reached, "started" would be printed before the error.
TEST_F(RunnerTest, MalformedLineLaterInTheScriptStopsItBeforeAnythingRuns) {
    std::string s = Script("late.scn", "boot\nsay started\nbogus\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    EXPECT_THAT(out.str(), Not(HasSubstr("started")));
}

TEST_F(RunnerTest, RefsResolveStaticsListsComponentStepsAndOrdinals) {
    // `LevelNo` is static, so it can be set and read before boot with no live LevelSelection;
    // `Splash#0` and the refs after it need live objects.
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

    // The same kinds of ref with valid operators, so that this script runs. `Splash.groups[1]` and
    // `CanvasGroup#1` must name the same thing, which ties the order of the list to the count of
    // live components.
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
    // Indexes and ordinals count from 0, so with 3 entries the last is [2] and the last ordinal is
    // #2. A ref past the end in an `expect` is a failed check, not a stop: the `set` on the tenth
    // line still runs, and the check after it finds 4.5.
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":8: Splash.groups[3] shown got index 3 past the end (3 entries)"));
    EXPECT_THAT(out.str(), HasSubstr(":9: CanvasGroup#5 shown got only 3 live CanvasGroup"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":11:")));
}

// :Type#k counts the object's own components first, then its children's;
// /k is the k-th child, shown or not.
TEST_F(RunnerTest, CountedComponentAndChildStepsWalkTheHierarchy) {
    // HealthButton and its children have two Image between them, so #0 and #1 resolve, with
    // different states that tell them apart, and #2 is past the end. The child at /0 is found
    // although it is hidden.
    std::string s = Script("children.scn",
                           "load GamePlay\n"
                           "expect GameManager.HealthButton:Image#0 enabled\n"
                           "expect GameManager.HealthButton:Image#1 disabled\n"
                           "expect GameManager.HealthButton:Image#2 enabled\n"
                           "expect GameManager.PuzzleButtons[1]/0 hidden\n"
                           "expect GameManager.PuzzleButtons[1]/0 == @name:PuzzleAnswer1Mark\n"
                           "expect GameManager.PuzzleButtons[1]/9 hidden\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":4: GameManager.HealthButton:Image#2 enabled got \"HealthButton\" and its "
                                     "children have 2 Image"));
    // The check asks for "hidden" and still fails: a child that does not exist is an error, not a
    // hidden one.
    EXPECT_THAT(out.str(), HasSubstr(":7: GameManager.PuzzleButtons[1]/9 hidden got \"PuzzleAnswer1\" has 2 children"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":2:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":3:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":5:")));
    EXPECT_THAT(out.str(), Not(HasSubstr(":6:")));
}

TEST_F(RunnerTest, EachScriptStartsFreshUnlessAStoreIsGiven) {
    // The first script leaves two traces, a stored pref and a static field; the second expects to
    // find the pref but not the static.
    std::string write = Script("write.scn", "pref int TotalCash 700\nset LevelSelection.LevelNo 2\n");
    std::string read = Script("read.scn", "expect pref TotalCash == 700\nexpect LevelSelection.LevelNo == 0\n");
    EXPECT_EQ(Run({write, read}), Runner::kFailed);
    // Without a store path the pref is gone by the second script, so its first check fails.
    EXPECT_THAT(out.str(), HasSubstr("pref TotalCash == 700 got absent"));

    // With a shared store the pref carries over, while LevelNo is still 0 in the second script:
    // the store keeps the prefs, not the static fields.
    RunnerOptions stored;
    stored.storePath = (dir / "store" / "settings.db").string();
    EXPECT_EQ(Run({write, read}, stored), Runner::kPassed) << out.str();
    // Scripts on one store run one after another whatever the jobs.
    stored.jobs = 4;
    EXPECT_EQ(Run({write, read}, stored), Runner::kPassed) << out.str();
}

// Worker processes change how the scripts run, never what is reported:
// the same lines in script order and the same exit status as a serial run,
// each script in an app of its own.
TEST_F(RunnerTest, WorkersReportExactlyAsASerialRun) {
    // The mix is chosen to show faults of workers. The first script leaves LevelNo at 3 and the
    // second expects 0, so an app reused between scripts would fail it. The slow one can finish
    // after scripts that come later in the list, so a report in order of completion would differ
    // from the serial one. The last path has no file, and its error must appear in its place too.
    std::vector<std::string> scripts = {
        Script("carry.scn", "set LevelSelection.LevelNo 3\nboot\nexpect LevelSelection.LevelNo == 3\n"),
        Script("fresh.scn", "expect LevelSelection.LevelNo == 0\nboot\nrun 13.1\nexpect scene == MainMenu\n"),
        Script("fail.scn", "boot\nexpect scene == Nowhere\nexpect engine.timeScale == 0\n"),
        Script("slow.scn", "boot\nrun 30\nexpect scene == MainMenu\n"),
        (dir / "missing.scn").string(),
    };
    struct Case {
        std::vector<std::string> scripts;
        int exit;
    };
    // The exit status must come from the worst result wherever it stands in the list: a script
    // that cannot run outweighs a failed one, and a failed one between two that pass still gives
    // kFailed.
    std::vector<Case> cases = {
        {scripts, Runner::kCannotRun},
        {{scripts[0], scripts[1], scripts[3]}, Runner::kPassed},
        {{scripts[3], scripts[2], scripts[1]}, Runner::kFailed},
        {{Script("bad.scn", "boot\nexpect scene\n"), scripts[2]}, Runner::kCannotRun},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Run(c.scripts), c.exit);
        // Kept as a copy, because the runs with workers replace what `out` holds.
        std::string serial = out.str();
        // With up to five scripts in a case, these cover fewer workers than scripts as well as
        // more workers than scripts.
        for (int jobs : {2, 4, 8}) {
            RunnerOptions options;
            options.jobs = jobs;
            EXPECT_EQ(Run(c.scripts, options), c.exit) << serial;
            EXPECT_EQ(out.str(), serial) << "with " << jobs << " jobs";
        }
    }
    // `out` is now from the last case with 8 jobs. Equal texts would also agree if both left the
    // error out, so this checks that the malformed line is really reported.
    EXPECT_THAT(out.str(), HasSubstr("FAIL " + (dir / "bad.scn").string() + ":2: "));
}

// The order matters: the script that changes the setting runs first, so a value carried over would
// make the second one read "Gyro". Neither script boots, so the settings are there to set and read
// without a scene.
TEST_F(RunnerTest, KitSettingsStartAtTheirDefaultsInEachScript) {
    std::string change = Script("change.scn", "set VehicleKitSettings.mobileController \"Gyro\"\n");
    std::string check = Script("check.scn", "expect VehicleKitSettings.mobileController == \"TouchScreen\"\n");
    EXPECT_EQ(Run({change, check}), Runner::kPassed) << out.str();
}

TEST_F(RunnerTest, NameRefsFindLiveObjectsShownOrNot) {
    // This script ends in `>=`, which is no operator, so it cannot run even though its refs are
    // well formed.
    std::string s = Script("names.scn",
                           "boot\n"
                           "frames 1\n"
                           "expect name:SplashCanvas shown\n"
                           "expect name:TitlePage:CanvasGroup.alpha >= 0\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    // A name cannot be checked before the run as a type can, so `name:Nobody` gets through and
    // fails only as a check. The name TitlePage must lead to the same object as the second entry
    // of `Splash.groups`.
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
    // Both objects exist, and what TitlePage lacks is found only when the line runs, so `enter`
    // and then `kill` give kFailed.
    std::string s = Script("world.scn",
                           "boot\n"
                           "enter name:SplashCanvas name:TitlePage\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: enter name:SplashCanvas name:TitlePage got \"TitlePage\" has no collider"));
    s = Script("kill.scn", "boot\nkill name:TitlePage\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: kill name:TitlePage got no Health (script stopped)"));
    // These two are wrong as written, one with a word for a number and one with an argument short,
    // so they give kCannotRun without any app.
    s = Script("axis.scn", "axis Vertical fast\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
    s = Script("drag.scn", "drag 1\n");
    EXPECT_EQ(Run({s}), Runner::kCannotRun);
}

TEST_F(RunnerTest, PrefChecksReadEachStoredType) {
    // The C++ literal puts \" into the script, and the script's own string reads that as a quote,
    // so the stored value is Ana "B". 0.25 is exact in binary, so comparing the stored float for
    // equality is sound.
    std::string s = Script("prefs.scn",
                           "pref int First 2\n"
                           "pref float Music 0.25\n"
                           "pref string Name \"Ana \\\"B\\\"\"\n"
                           "expect pref First == 2\n"
                           "expect pref Music == 0.25\n"
                           "expect pref Name == \"Ana \\\"B\\\"\"\n"
                           "expect pref pp absent\n"
                           "expect pref First absent\n");
    // Only the last check fails: `absent` holds for `pp`, which was not stored, and not for First,
    // whose value the message gives.
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":8: pref First absent got 2\n"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":7:")));
}

TEST_F(RunnerTest, LogChecksLookAtEveryLineSoFar) {
    // One entry of the list goes to none while the list itself stays, and the run after it must
    // not log that there are no groups. The last check asks for an error line that was not logged,
    // to show that `expect log` can fail.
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
    // Only what is printed can be compared, so Splash is dumped at two moments, early and 4.6 s
    // later, to bring values that depend on the seed into the output.
    std::string s = Script("seed.scn", "boot\nframes 1\ndump Splash\nrun 4.6\ndump Splash\n");
    RunnerOptions options;
    options.seed = 7;
    Run({s}, options);
    // Copied before the second run replaces `out`.
    std::string first = out.str();
    Run({s}, options);
    EXPECT_EQ(out.str(), first);
}

// `seed N` as the first command is --seed N.
TEST_F(RunnerTest, ASeedFirstInTheScriptSeedsAsTheOptionDoes) {
    const std::string run = "boot\nframes 1\ndump Splash\nrun 4.6\ndump Splash\n";
    // Made from the same lines as the run below, so that the way the seed is given is the only
    // difference.
    std::string s = Script("seeded.scn", "seed 7\n" + run);
    Run({s});
    std::string seeded = out.str();
    // Writes over the same file, so `s` still names it and the reports show the same path. A blank
    // line stands in for `seed 7` and keeps the numbers of the lines after it unchanged.
    Script("seeded.scn", "\n" + run);
    RunnerOptions options;
    options.seed = 7;
    Run({s}, options);
    EXPECT_EQ(out.str(), seeded);
    // Neither the script nor the options give 7 now. If this printed the same text, the match
    // above would prove nothing about the seed.
    Run({s});
    EXPECT_NE(out.str(), seeded) << "the seed changes nothing in this run";

    // 18446744073709551616 is one past the largest 64-bit unsigned value, and -1 would wrap round
    // to that largest value if it were simply converted. Both must be refused and not turned into
    // another seed.
    for (const char* bad : {"-1", "18446744073709551616", "2.5"}) {
        s = Script("badseed.scn", std::string("seed ") + bad + "\nboot\n");
        EXPECT_EQ(Run({s}), Runner::kCannotRun) << bad;
        EXPECT_THAT(out.str(), HasSubstr(":1: `seed`: expected a whole number from 0 to 18446744073709551615, got \"" +
                                         std::string(bad) + "\""));
    }
    // The largest seed itself is still valid.
    s = Script("last.scn", "seed 18446744073709551615\nboot\n");
    EXPECT_EQ(Run({s}), Runner::kPassed) << out.str();
}

// `place` puts an object at another's position plus an offset, turned as it
// was and with its body still; `face` turns it about the vertical towards
// another; `within`/`beyond` measure between world positions.
TEST_F(RunnerTest, PlaceFaceAndDistancesWorkOnWorldPositions) {
    // The velocity and rotation are set first so that the checks after `place` can tell a stopped
    // body and a kept rotation from values that were there anyway. An offset of -20 along x gives
    // a distance of 20, checked with 0.001 to spare on either side. From there the midpoint lies
    // towards +x, which is a turn of 90 about the vertical, so `face` changes 30 to 90. For the
    // last part, (3, 0, 4) is 5 from the origin.
    std::string s = Script("place.scn",
                           "load GamePlay\n"
                           "run 12.1\n"
                           "set GameManager.PlayerRb.velocity 1 2 3\n"
                           "set GameManager.currentPlayer.rotation 0 30 0\n"
                           "place GameManager.currentPlayer @tag:Midpoint -20 0 0\n"
                           "expect GameManager.PlayerRb.velocity == 0 0 0\n"
                           "expect GameManager.currentPlayer.rotation == 0 30 0\n"
                           "expect GameManager.currentPlayer within 20.001 of @tag:Midpoint\n"
                           "expect GameManager.currentPlayer beyond 19.999 of tag:Midpoint\n"
                           "face GameManager.currentPlayer @tag:Midpoint\n"
                           "expect GameManager.currentPlayer.rotation == 0 90 0\n"
                           "expect GameManager.currentPlayer within 19 of @tag:Midpoint\n"
                           "expect GameManager.currentPlayer beyond 21 of @tag:Midpoint\n"
                           "place GameManager.Brenko @GameManager.currentPlayer\n"
                           "expect GameManager.Brenko within 0 of @GameManager.currentPlayer\n"
                           "set GameManager.Brenko.position 3 0 4\n"
                           "expect GameManager.Brenko within 5.001 of 0 0 0\n"
                           "expect GameManager.Brenko within 4.999 of 0 0 0\n"
                           "expect GameManager.Brenko beyond 4.999 of 0 0 0\n");
    EXPECT_EQ(Run({s}), Runner::kFailed) << out.str();
    // Three checks are wrong on purpose, so that the measured distance appears in the output: 5
    // where under 4.999 is asked, and 20 where at most 19 or at least 21 is.
    EXPECT_THAT(out.str(), HasSubstr(":18: GameManager.Brenko within 4.999 of 0 0 0 got 5 m apart"));
    EXPECT_THAT(out.str(), HasSubstr(":12: GameManager.currentPlayer within 19 of @tag:Midpoint got 20 m apart"));
    EXPECT_THAT(out.str(), HasSubstr(":13: GameManager.currentPlayer beyond 21 of @tag:Midpoint got 20 m apart"));
    // The checks that must hold. Without this loop a wrong failure among them would go unseen,
    // since the script fails in any case.
    for (const char* line : {":6:", ":7:", ":8:", ":9:", ":11:", ":15:", ":17:", ":19:"}) EXPECT_THAT(out.str(), Not(HasSubstr(line)));
}

// Distances far past a float's square stay finite: 1e20 m is within 1e21
// and not beyond 1e30.
TEST_F(RunnerTest, DistancesFarPastAFloatsSquareAreMeasuredAsTheyAre) {
    // The square of 1e20 is 1e40, past the largest float of about 3.4e38. Squared as floats, the
    // distance would become infinite: the first check would fail and the second would hold. The
    // limit 1.001e20 leaves room for the rounding of 1e20 to a float.
    std::string s = Script("far.scn",
                           "boot\n"
                           "expect Splash within 1.001e20 of 1e20 0 0\n"
                           "expect Splash beyond 1e30 of 1e20 0 0\n"
                           "expect Splash within 1e30 of -3e38 0 0\n");
    EXPECT_EQ(Run({s}), Runner::kFailed) << out.str();
    EXPECT_THAT(out.str(), HasSubstr(":3: Splash beyond 1e30 of 1e20 0 0 got 1e+20 m apart"));
    // 3e38 is far over 1e30, so this check fails too. Just the first digit is compared, as the
    // digits after it depend on how the float is rounded and printed; an infinite distance would
    // not begin with 3.
    EXPECT_THAT(out.str(), HasSubstr(":4: Splash within 1e30 of -3e38 0 0 got 3"));
    EXPECT_THAT(out.str(), Not(HasSubstr(":2:")));
}

TEST_F(RunnerTest, DumpShowsListsAndRecordsByTheirEntries) {
    // `playerCs` leads to a component and prints its fields by name, while `Splash.Device` is a
    // single value and prints alone under its ref. Device can be read in this scene because it is
    // static and needs no live Splash.
    std::string s = Script("dump.scn", "load GamePlay\nframes 1\ndump GameManager.playerCs\ndump Splash.Device\n");
    EXPECT_EQ(Run({s}), Runner::kPassed) << out.str();
    // References in a list print as @ and the name of the object, and a record prints its fields
    // in braces. The expected text for `carRims` ends inside the second record, so what follows it
    // is not checked.
    EXPECT_THAT(out.str(), HasSubstr("  Spoiler = [@Spoiler0, @Spoiler1, @Spoiler2, @Spoiler3]\n"));
    EXPECT_THAT(out.str(), HasSubstr("  carRims = [{Rim1 = [@Rim0, @Rim0, @Rim0, @Rim0]}, {Rim1 = [@Rim1,"));
    EXPECT_THAT(out.str(), HasSubstr("Splash.Device:\n  0\n"));
}

// A vehicle takes its controller when its mission first shows it; the
// character holds it from the start. Scripts read, chain into and write
// that reference as the controller it is.
TEST_F(RunnerTest, TheWorldsControllerReferencesAreTheGameManager) {
    // The dumps come before the mission has shown the vehicle, the checks after it, and so
    // `playerCs.Gm` is none in the dump and set 12.2 s later. `TpsPlayer.Gm` is then cleared and
    // set again, to show that a script can write it both ways.
    std::string s = Script("controller.scn",
                           "load GamePlay\n"
                           "frames 1\n"
                           "dump GameManager.playerCs\n"
                           "dump TpsPlayer\n"
                           "run 12.2\n"
                           "expect GameManager.playerCs.Gm == @GameManager\n"
                           "expect GameManager.playerCs.Gm.Brenko == @GameManager.Brenko\n"
                           "expect TpsPlayer.Gm.HEalthbool == true\n"
                           "set TpsPlayer.Gm none\n"
                           "expect TpsPlayer.Gm == none\n"
                           "set TpsPlayer.Gm @GameManager\n"
                           "expect TpsPlayer.Gm == @GameManager:GameManager\n"
                           "set TpsPlayer.Gm @GameManager.Brenko\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr("GameManager.playerCs:\n  Gm = none\n"));
    EXPECT_THAT(out.str(), HasSubstr("TpsPlayer:\n  Gm = @GameManager:GameManager\n"));
    // `GameManager.Brenko` names an object other than the controller's, so the reference refuses
    // it. It comes last because a failed `set` stops the script.
    EXPECT_THAT(out.str(), HasSubstr(":13: set TpsPlayer.Gm @GameManager.Brenko got TpsPlayer.Gm expects a GameManager"));
    for (const char* line : {":6:", ":7:", ":8:", ":10:", ":12:"}) EXPECT_THAT(out.str(), Not(HasSubstr(line)));
}

// Two `boot` lines are well formed, so the second is refused only when it runs, and the script
// counts as failed, not as one that cannot run.
TEST_F(RunnerTest, BootTwiceStops) {
    std::string s = Script("twice.scn", "boot\nboot\n");
    EXPECT_EQ(Run({s}), Runner::kFailed);
    EXPECT_THAT(out.str(), HasSubstr(":2: boot got the app has already started (script stopped)"));
}

TEST_F(RunnerTest, LoadStartsTheAppOnAScene) {
    // The first `load` starts the app, and its scene is there at once. In a running app `load`
    // takes effect with the next frame: the fourth line still finds MainMenu, and Startup comes
    // after `frames 1`. An unknown scene name is found when the line runs, so it comes last.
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

namespace brenko {
namespace {

// A traffic vehicle taken over, left, and removed 10 s later: the reference
// the controller kept reads as none, says so in a dump, and a ref through
// it names nothing live.
TEST_F(RunnerTest, AReferenceWhoseTargetWasRemovedReadsAsNoneAndSaysSo) {
    // The order is that of play: leave the mission's vehicle, report Brenko at a traffic vehicle
    // and give that a frame, then press the button to get in. The wait of 10.1 s is just past the
    // 10 s after which the vehicle is removed. `GameManager.trafficCar` still holds its reference
    // at that point, and nothing in the script clears it.
    std::string script = Script("removed.scn",
                                "set Splash.Device 1\n"
                                "load GamePlay\n"
                                "run 12.2\n"
                                "press GameManager.Exit\n"
                                "enter Traffic#0 GameManager.Brenko\n"
                                "frames 1\n"
                                "press GameManager.EnterTrafficCarbtn\n"
                                "run 0.2\n"
                                "press GameManager.ExitTrafficBtn\n"
                                "run 10.1\n"
                                "dump GameManager.trafficCar\n"
                                "expect GameManager.trafficCar == none\n"
                                "expect GameManager.trafficCar.RccCar shown\n");
    EXPECT_EQ(Run({script}), Runner::kFailed);
    // "(removed)" tells a reference whose target is gone from one that was set to none, though
    // both compare equal to none.
    EXPECT_THAT(out.str(), ::testing::HasSubstr("GameManager.trafficCar:\n  none (removed)\n"));
    EXPECT_THAT(out.str(), ::testing::HasSubstr("removed.scn:13: GameManager.trafficCar.RccCar shown got "));
    // Comparing the reference itself with none holds, but going on through it to `RccCar` fails,
    // and the message names the step that could not be taken.
    EXPECT_THAT(out.str(), ::testing::HasSubstr("a removed object in the chain before \"RccCar\""));
    EXPECT_THAT(out.str(), ::testing::Not(::testing::HasSubstr("removed.scn:12:")));
}

}  // namespace
}  // namespace brenko
