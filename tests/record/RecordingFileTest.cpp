#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/record/RecordingFile.h"
#include "app/runner/CompiledScript.h"
#include "support/FileSizeLimit.h"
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

// A disk that fills and frees: the failed writes leave the file at its last
// whole line (no hole, no half line), and what waited follows it in order.
TEST_F(RecordingFileTest, AFailedWriteLeavesTheLastWholeLineAndTheWaitingLinesFollowIt) {
    RecordingFile file(path);
    file.Append("seed 1\nboot\n");
    for (int i = 0; i < 5; ++i) file.CountFrame();
    {
        FileSizeLimit full(25);
        file.Append("press name:PlayButton\n");
        EXPECT_EQ(FileContents(path), "seed 1\nboot\n");
        file.CountFrame();
        file.Append("key space\n");
        EXPECT_EQ(FileContents(path), "seed 1\nboot\n");
    }
    file.CountFrame();
    EXPECT_EQ(FileContents(path), "seed 1\nboot\nframes 5\npress name:PlayButton\nframes 1\nkey space\nframes 1\n");
}

// More idle frames than one `frames` line may run go on in a new line, so
// that the runner reads the recording back.
TEST_F(RecordingFileTest, AnIdleStretchLongerThanAFramesLineGoesOnInTheNext) {
    {
        RecordingFile file(path);
        file.Append("seed 1\n");
        for (int64_t i = 0; i < kMostFramesALine + 2; ++i) file.CountFrame();
    }
    EXPECT_EQ(FileContents(path), "seed 1\nframes " + std::to_string(kMostFramesALine) + "\nframes 2\n");
    EXPECT_NO_THROW(CompiledScript::Read(path));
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

// A FIFO that nobody reads is refused at once: the game does not wait.
TEST_F(RecordingFileTest, AFifoWithoutAReaderIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    try {
        RecordingFile file(path);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": cannot be written: no reader on this FIFO"), std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace brenko
