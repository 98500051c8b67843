#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "scenes/Content.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  brenko run [--store PATH] [--seed N] [--log] SCRIPT...   play scenario scripts and check them\n"
    "  brenko demo                                              play the first-run scenario, narrated\n";

int Usage(const std::string& problem) {
    std::cerr << "brenko: " << problem << "\n" << kUsage;
    return brenko::Runner::kCannotRun;
}

int RunCommand(const std::vector<std::string>& args) {
    brenko::RunnerOptions options;
    std::vector<std::string> scripts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--store" || arg == "--seed") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--store") {
                options.storePath = value;
            } else {
                auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.seed);
                if (value.empty() || ec != std::errc() || end != value.data() + value.size())
                    return Usage("--seed takes a whole number from 0 to 18446744073709551615, got \"" + value + "\"");
            }
        } else if (arg.rfind("--", 0) == 0) {
            return Usage("unknown option " + arg);
        } else {
            scripts.push_back(arg);
        }
    }
    if (scripts.empty()) return Usage("run needs at least one SCRIPT");
    return brenko::Runner(options, std::cout, std::cerr).Run(scripts);
}

int DemoCommand() {
    brenko::RunnerOptions options;
    options.narrate = true;
    return brenko::Runner(options, std::cout, std::cerr).Run({brenko::Content::Directory() + "/demo.scn"});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command");
    std::string command = args.front();
    args.erase(args.begin());
    if (command == "run") return RunCommand(args);
    if (command == "demo" && args.empty()) return DemoCommand();
    return Usage("unknown command \"" + command + "\"");
}
