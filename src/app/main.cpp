#include <charconv>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/Runner.h"
#include "scenes/Content.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  brenko run [--store PATH] [--seed N] [--ads-chaos SEED] [--log] SCRIPT...\n"
    "                                                           play scenario scripts and check them\n"
    "  brenko demo                                              play the first-run scenario, narrated\n";

int Usage(const std::string& problem) {
    std::cerr << "brenko: " << problem << "\n" << kUsage;
    return brenko::Runner::kCannotRun;
}

// A seed: decimal digits that fit 64 bits.
std::optional<uint64_t> WholeNumber(const std::string& text) {
    uint64_t number = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return number;
}

int RunCommand(const std::vector<std::string>& args) {
    brenko::RunnerOptions options;
    std::vector<std::string> scripts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--store" || arg == "--seed" || arg == "--ads-chaos") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            const std::string& value = args[++i];
            if (arg == "--store") {
                options.storePath = value;
                continue;
            }
            auto number = WholeNumber(value);
            if (!number) return Usage(arg + " takes a whole number, got \"" + value + "\"");
            if (arg == "--seed") options.seed = *number;
            else options.adsChaos = *number;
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
