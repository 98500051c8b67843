/*
 * Checks the file beneath a recording by reading it back while it is still open, so each step
 * shows what would be left if the game stopped at that moment. A path that cannot be opened must
 * be reported by an exception.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/record/RecordingFile.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

namespace brenko {
namespace {

class RecordingFileTest : public ::testing::Test {
protected:
    TempDir dir{"brenko-recording"};
    std::string path = dir.File("played.scn");
};

// After every call the file holds whole lines: the idle frames' count grows
// in place (past 9 and 99 too) and stays when input follows.
TEST_F(RecordingFileTest, EachCallLeavesWholeLinesWithTheIdleFramesCountedOnTheLastOne) {
    RecordingFile file(path);
    file.Append("seed 1\nboot\n");
    EXPECT_EQ(FileContents(path), "seed 1\nboot\n");
    for (int i = 0; i < 9; ++i) file.CountFrame();
    EXPECT_EQ(FileContents(path), "seed 1\nboot\nframes 9\n");
    file.CountFrame();
    EXPECT_EQ(FileContents(path), "seed 1\nboot\nframes 10\n");
    file.Append("press name:PlayButton\n");
    file.CountFrame();
    EXPECT_EQ(FileContents(path), "seed 1\nboot\nframes 10\npress name:PlayButton\nframes 1\n");
    // Starts at 1 because the new line already counts one frame: 99 more make 100, crossing both
    // points where the number gets a digit longer.
    for (int i = 1; i < 100; ++i) file.CountFrame();
    EXPECT_EQ(FileContents(path), "seed 1\nboot\nframes 10\npress name:PlayButton\nframes 100\n");
}

TEST_F(RecordingFileTest, AFileThatCannotBeWrittenIsNamed) {
    try {
        RecordingFile file("/nonexistent-folder/played.scn");
        // Reached when the constructor does not throw; the error may not wait for the first write.
        // An exception of an unrelated type would pass the catch and fail the test too.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--record /nonexistent-folder/played.scn: cannot be written"),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace brenko
