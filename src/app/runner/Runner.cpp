#include "app/runner/Runner.h"

#include <ostream>

#include "app/runner/CommandTable.h"
#include "app/runner/Script.h"
#include "app/runner/ScriptError.h"
#include "platform/engine/MemorySettings.h"
#include "platform/engine/SqliteSettings.h"
#include "scenes/Content.h"
#include "scenes/Scenes.h"

namespace brenko {

namespace {
struct CompiledLine {
    std::string where;
    Action action;
};
}  // namespace

Runner::Runner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
    RegisterTypes();
}

int Runner::Run(const std::vector<std::string>& scripts) {
    int passed = 0, failed = 0;
    Exit worst = kPassed;
    for (const std::string& script : scripts) {
        Exit exit = RunScript(script);
        (exit == kPassed ? passed : failed)++;
        worst = std::max(worst, exit);
    }
    out_ << passed << " passed, " << failed << " failed\n";
    return worst;
}

Runner::Exit Runner::RunScript(const std::string& path) {
    std::vector<CompiledLine> lines;
    bool chaos = false;
    try {
        chaos = options_.adsChaos && !IsAdsStrict(path);
        for (const ScriptLine& line : ReadScript(path)) {
            std::string where = path + ":" + std::to_string(line.number);
            try {
                lines.push_back({where, CommandTable::Shipped().Compile(line)});
            } catch (const ScriptError& e) {
                throw ScriptError(where + ": " + e.what());
            }
        }
    } catch (const ScriptError& e) {
        out_ << "FAIL " << e.what() << "\n";
        return kCannotRun;
    }

    std::unique_ptr<Settings> settings;
    if (options_.storePath) {
        std::string messages;
        settings = SqliteSettings::Open(*options_.storePath, &messages);
        if (!messages.empty()) err_ << messages << (messages.back() == '\n' ? "" : "\n");
    } else {
        settings = std::make_unique<MemorySettings>();
    }

    try {
        Game game(std::move(settings), options_.seed,
                  chaos ? SimulatedAdsSdk::Delivery::Paced : SimulatedAdsSdk::Delivery::Deterministic,
                  chaos ? options_.adsChaos : std::nullopt);
        ScriptContext ctx(game, options_, out_);
        if (chaos) ctx.WatchForFreezes();
        for (const CompiledLine& line : lines) {
            ctx.SetLine(line.where);
            try {
                line.action(ctx);
            } catch (const CommandFailed& stop) {
                ctx.Fail(stop.expected, stop.got + " (script stopped)");
                break;
            }
        }
        for (const std::string& failure : ctx.failures()) out_ << "FAIL " << failure << "\n";
        if (!ctx.failures().empty()) return kFailed;
    } catch (const ContentError& e) {
        out_ << "FAIL " << path << ": the game cannot start: " << e.what() << "\n";
        return kCannotRun;
    }
    out_ << "ok " << path << "\n";
    return kPassed;
}

}  // namespace brenko
