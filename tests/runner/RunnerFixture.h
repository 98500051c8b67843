#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/Runner.h"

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
        out.str("");
        err.str("");
        return Runner(options, out, err).Run(scripts);
    }

    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 ("brenko-runner-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(d);
        return d;
    }();
    std::ostringstream out, err;
};

}  // namespace brenko
