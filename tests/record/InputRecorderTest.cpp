/*
 * Plays a short session through the engine while an InputRecorder listens, then checks the
 * recording as text and by running it through the script runner. The fixture takes the window's
 * place: presses and typing are given to the engine first and then reported to the recorder. A
 * last replay with the typed lines removed must fail, which shows that the recording's closing
 * expectations really test the state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/record/InputRecorder.h"
#include "platform/engine/ui/InputField.h"
#include "runner/RunnerFixture.h"
#include "support/GameFixture.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace brenko {
namespace {

// The window's side of a recording without a window: input goes into the
// engine and the recorder hears it, frame by frame.
class InputRecorderTest : public GameFixture {
protected:
    // The two recorder calls must bracket the engine's frame. Keys and axes are picked up through
    // them, since the test does not report those to the recorder itself.
    void WindowFrames(int count) {
        for (int i = 0; i < count; ++i) {
            recorder.BeforeFrame(engine);
            engine.Frame(kFrame);
            recorder.AfterFrame(engine);
        }
    }
    void Click(const std::string& name) {
        Press(name);
        recorder.Pressed(*Named(name));
    }
    int Replay(const std::string& file, std::string& out) {
        std::ostringstream report, err;
        int exit = Runner(RunnerOptions{}, report, err).Run({file});
        out = report.str();
        return exit;
    }
    TempDir dir{"brenko-recorder"};
    // Declaration order matters: the path is built from dir and the recorder from the path, and
    // members are initialised from top to bottom.
    std::string path = dir.File("played.scn");
    InputRecorder recorder{path, 1, engine};
};

TEST_F(InputRecorderTest, WhatThePlayerDidReplaysToTheStateItLeftAndOnlyToThatState) {
    game.Boot();
    WindowFrames(int(14 / kFrame));
    ASSERT_EQ(engine.scenes.active()->name, "MainMenu");
    Click("PrivacyAcceptButton");
    WindowFrames(2);
    InputField* field = Named("NameInput")->GetComponent<InputField>();
    for (const char* typed : {"B", "Bo"}) {
        field->Type(typed);
        recorder.Typed(*field->gameObject(), typed);
    }
    engine.input.SetAxis("Vertical", 0.5f);
    engine.input.PressKey("space");
    WindowFrames(1);
    engine.input.SetAxis("Vertical", 0.5f);  // held: no new line
    WindowFrames(1);
    Click("ProfileConfirmButton");
    WindowFrames(3);
    recorder.Close();

    std::string recorded = FileContents(path);
    // The unchanged axis adds no line, so the two single frames merge into "frames 2"; the opening
    // 14 s give "frames 840". The pattern is anchored at the start only, which leaves the closing
    // lines free.
    EXPECT_TRUE(std::regex_search(recorded, std::regex("^seed 1\n# recorded in the window[^\n]*\n# ads: strict\nboot\nframes 840\n"
                                                       "press name:PrivacyAcceptButton\nframes 2\n"
                                                       "type name:NameInput \"B\"\ntype name:NameInput \"Bo\"\n"
                                                       "key space\naxis Vertical 0.5\nframes 2\n"
                                                       "press name:ProfileConfirmButton\nframes 3\n")))
        << recorded;
    EXPECT_NE(recorded.find("expect scene == MainMenu\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("expect pref \"Name\" == \"Bo\"\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("expect pref \"pp\" == "), std::string::npos) << recorded;
    std::string out;
    EXPECT_EQ(Replay(path, out), Runner::kPassed) << out;

    // Without the typing the name is not the recorded one.
    std::ofstream(path) << std::regex_replace(recorded, std::regex("type [^\n]*\n"), "");
    // The temporary stream above closes at the end of its own statement, so the shortened file is
    // complete before it is replayed.
    EXPECT_EQ(Replay(path, out), Runner::kFailed) << out;
    EXPECT_NE(out.find("pref Name == \"Bo\" got"), std::string::npos) << out;
}

}  // namespace
}  // namespace brenko
