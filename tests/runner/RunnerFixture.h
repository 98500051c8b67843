/*
 * Gives runner tests a temporary folder to write scripts in and a way to run them with both output
 * streams captured.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "support/TempDir.h"

namespace brenko {

// Writes scripts into a fresh folder and runs them through the runner.
class RunnerTest : public ::testing::Test {
protected:
    std::string Script(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        std::ofstream(path) << text;
        return path;
    }

    int Run(const std::vector<std::string>& scripts, RunnerOptions options = {}) {
        // Emptied first, so that after a call the streams hold that run alone; copy the text
        // before running again.
        out.str("");
        err.str("");
        return Runner(options, out, err).Run(scripts);
    }

    // `dir` is initialised from `temp`, so `temp` must stay declared before it.
    TempDir temp{"brenko-runner"};
    std::filesystem::path dir = temp.Path();
    std::ostringstream out, err;
};

}  // namespace brenko
