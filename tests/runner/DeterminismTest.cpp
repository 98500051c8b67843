// The same scripts with the same seed print the same trace (log lines,
// dumps, verdicts), run after run and with scripts in worker processes; the
// real `brenko` program is run, as QA runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace brenko {
namespace {

using ::testing::HasSubstr;

struct Output {
    std::string text;
    int exit = -1;
};

Output RunBrenko(const std::string& arguments) {
    std::string command = std::string(BRENKO_BRENKO_EXE) + " run " + arguments + " 2>&1";
    Output output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.text.append(buffer.data(), n);
    int status = pclose(pipe);
    output.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

const std::string kSeededTrace = std::string(BRENKO_TEST_SOURCE_DIR) + "/runner/scripts/seeded_trace.scn";

// Every shipped scenario and the seeded trace, each once more at the end so
// that a worker reusing state would show.
std::string Scripts() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(BRENKO_TEST_SOURCE_DIR) + "/scenarios"))
        if (entry.path().extension() == ".scn") paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    paths.push_back(kSeededTrace);
    paths.insert(paths.end(), paths.begin(), paths.end());
    std::string joined;
    for (const std::string& p : paths) joined += " " + p;
    return joined;
}

TEST(DeterminismTest, OneSeedGivesOneTraceRunAfterRunAndInWorkers) {
    const std::string scripts = Scripts();
    Output first = RunBrenko("--log --seed 5" + scripts);
    ASSERT_EQ(first.exit, 0) << first.text;
    EXPECT_THAT(first.text, HasSubstr("[info] "));
    EXPECT_THAT(first.text, HasSubstr("BallControl#1.balls[0]:"));

    EXPECT_EQ(RunBrenko("--log --seed 5" + scripts).text, first.text);
    for (const char* jobs : {"2", "5"}) {
        Output parallel = RunBrenko(std::string("--log --seed 5 -j ") + jobs + scripts);
        EXPECT_EQ(parallel.exit, 0);
        EXPECT_EQ(parallel.text, first.text) << "with -j " << jobs;
    }
}

// The check above would pass if the seed were ignored; the park's balls
// must scatter by the seed.
TEST(DeterminismTest, AnotherSeedGivesAnotherTrace) {
    EXPECT_NE(RunBrenko("--log --seed 5 " + kSeededTrace).text, RunBrenko("--log --seed 6 " + kSeededTrace).text);
}

}  // namespace
}  // namespace brenko
