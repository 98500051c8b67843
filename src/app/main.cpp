/*
 * Turns the command line into one subcommand and its result into the exit status. The first
 * argument is taken off as the command and the rest goes to RunCommand, DemoCommand or
 * PlayCommand; run and demo fill a RunnerOptions for a Runner that writes to std::cout and
 * std::cerr. A request for help prints the usage on standard output and returns 0. A mistake goes
 * through Usage, which puts the problem before the same text on standard error and returns
 * Runner::kCannotRun.
 */
#include <csignal>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLineNumber.h"
#include "app/PlayCommand.h"
#include "app/runner/Runner.h"
#include "content/Content.h"

namespace {

// Written by hand: RunCommand does not read it, so an option added there has to be added here as
// well.
constexpr const char* kUsage =
    "usage:\n"
    "  brenko run [--store PATH] [--seed N] [--ads-chaos SEED] [--log] [-j N] SCRIPT...\n"
    "                                                           play scenario scripts and check them,\n"
    "                                                           N at a time in worker processes\n"
    "  brenko demo                                              play the first-run scenario, narrated\n"
    "  brenko play [--store PATH] [--seed N] [--size WxH] [--record FILE] [--replay FILE]\n"
    "                                                           play in a window (1280x720, resizable);\n"
    "                                                           --record writes the player's input to FILE\n"
    "                                                           as a script that `brenko run` replays;\n"
    "                                                           --replay (or --script) plays FILE in the\n"
    "                                                           window at real speed, then quits\n"
    "  brenko help, brenko --help, brenko COMMAND --help        this text\n"
    "\n"
    "controls in the window:\n"
    "  keys     arrows or WASD drive (up throttle, down brake) and walk; F or left Ctrl fire;\n"
    "           space; Esc pause and resume; M minimap turns or north up; V 3D view or map;\n"
    "           F11 full screen (kept in the store; also in the settings panel)\n"
    "  mouse    click buttons, drag sliders and the garage; hold the on-screen wheel, arrows,\n"
    "           tilt bar, pedals and walking stick; the wheel zooms\n"
    "  gamepad  left stick steers and walks; right trigger throttle, left trigger brake;\n"
    "           A fire; B get out or in; Start pause; D-pad chooses a button, A presses it\n"
    "  touch    fingers on the on-screen controls, several at once; a tap presses a button;\n"
    "           a drag turns the garage\n";

// Gives back the status so that a caller can report and leave in one statement, `return
// Usage(...)`, at the first mistake.
int Usage(const std::string& problem) {
    std::cerr << "brenko: " << problem << "\n" << kUsage;
    return brenko::Runner::kCannotRun;
}

// The bare word counts too, so `brenko run help` prints the usage and plays no script called help.
bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

// Small enough that the cast of the job count to int in RunCommand loses nothing.
constexpr uint64_t kMostJobs = 1024;

// Options and scripts may stand in any order, and an option given twice keeps its last value.
// Nothing is played until the whole line has been read.
int RunCommand(const std::vector<std::string>& args) {
    brenko::RunnerOptions options;
    std::vector<std::string> scripts;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--log") {
            options.log = true;
        } else if (arg == "--store" || arg == "--seed" || arg == "--ads-chaos" || arg == "-j" || arg == "--jobs") {
            if (i + 1 >= args.size()) return Usage(arg + " needs a value");
            // The value is whatever argument comes next, and stepping i past it keeps the loop
            // from reading it again as an option or a script.
            const std::string& value = args[++i];
            if (arg == "--store") {
                options.storePath = value;
                continue;
            }
            const bool jobs = arg == "-j" || arg == "--jobs";
            // Zero jobs are refused, while a seed may be any 64-bit number, 0 included.
            const uint64_t least = jobs ? 1 : 0, most = jobs ? kMostJobs : UINT64_MAX;
            auto number = brenko::CommandLineNumber::Read(value, least, most);
            if (!number)
                return Usage(arg + " takes " + brenko::CommandLineNumber::Range(least, most) + ", got \"" + value +
                             "\"");
            if (jobs) {
                options.jobs = int(*number);
            } else if (arg == "--seed") {
                options.seed = *number;
            } else {
                options.adsChaos = *number;
            }
        } else if (arg.rfind("--", 0) == 0) {
            // Searching backwards from position 0 can match only at the very start, so the test
            // above is one for the prefix.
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
    // A file past the size limit fails its write (and the line that wrote
    // it) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command");
    std::string command = args.front();
    args.erase(args.begin());
    // Past the command itself, help is recognised only as the sole argument; `brenko run --help
    // a.scn` reaches RunCommand, which reports an unknown option.
    if (AsksForHelp(command) || (args.size() == 1 && AsksForHelp(args[0]))) {
        std::cout << kUsage;
        return 0;
    }
    if (command == "run") return RunCommand(args);
    if (command == "demo" && args.empty()) return DemoCommand();
    if (command == "play") return brenko::PlayCommand(args, kUsage);
    return Usage("unknown command \"" + command + "\"");
}
