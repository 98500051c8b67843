#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/ScriptContext.h"

namespace brenko {

// The scenario runner: plays each script in a fresh app and reports
// `ok FILE` or one `FAIL FILE:LINE: ...` per failure, then the closing
// `N passed, M failed`.
class Runner {
public:
    enum Exit { kPassed = 0, kFailed = 1, kCannotRun = 2 };

    Runner(RunnerOptions options, std::ostream& out, std::ostream& err);

    int Run(const std::vector<std::string>& scripts);

private:
    // One script; its outcome.
    Exit RunScript(const std::string& path);

    RunnerOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace brenko
