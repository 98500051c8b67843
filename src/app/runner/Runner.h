#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "app/runner/ScriptContext.h"

namespace brenko {

// The scenario runner: plays each script in a fresh app and reports
// `ok FILE` or one `FAIL FILE:LINE: ...` per failure, then the closing
// `N passed, M failed`. With more than one job the scripts run in worker
// processes, and the report reads exactly as a serial run's.
class Runner {
public:
    enum Exit { kPassed = 0, kFailed = 1, kCannotRun = 2 };

    Runner(RunnerOptions options, std::ostream& out, std::ostream& err);

    int Run(const std::vector<std::string>& scripts);

private:
    std::vector<Exit> RunSerial(const std::vector<std::string>& scripts);
    std::vector<Exit> RunInWorkers(const std::vector<std::string>& scripts);
    // One script, reported on `out` and `err`; its outcome.
    Exit RunScript(const std::string& path, std::ostream& out, std::ostream& err);

    RunnerOptions options_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace brenko
