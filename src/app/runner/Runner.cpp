/*
 * Plays each script in a game of its own and turns the outcomes into report lines, a closing tally
 * and one exit code. Run chooses between a serial loop and worker processes; both end in
 * RunScript, so a script is judged the same way on either path. RunScript reads the script before
 * it opens a store or builds a game, and a script that fails there costs neither.
 */
#include "app/runner/Runner.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "app/runner/CompiledScript.h"
#include "app/runner/ScriptError.h"
#include "app/runner/WorkerPool.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/store/SqliteSettings.h"
#include "content/Content.h"
#include "scenes/Scenes.h"

namespace brenko {

Runner::Runner(RunnerOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {
    RegisterTypes();
}

int Runner::Run(const std::vector<std::string>& scripts) {
    // Scripts on one store see each other's writes in order, so they cannot
    // run side by side.
    bool parallel = options_.jobs > 1 && scripts.size() > 1 && !options_.storePath;
    std::vector<Exit> exits = parallel ? RunInWorkers(scripts) : RunSerial(scripts);
    auto passed = std::count(exits.begin(), exits.end(), kPassed);
    out_ << passed << " passed, " << exits.size() - passed << " failed\n";
    // The exit values grow with severity, so the largest one speaks for the run: outcomes 0, 2 and
    // 1 give 2. With no scripts max_element would have nothing to point at, hence the test.
    return exits.empty() ? kPassed : *std::max_element(exits.begin(), exits.end());
}

std::vector<Runner::Exit> Runner::RunSerial(const std::vector<std::string>& scripts) {
    std::vector<Exit> exits;
    for (const std::string& script : scripts) exits.push_back(RunScript(script, out_, err_));
    return exits;
}

// Scripts handed out to forked workers, each played in a fresh app as a
// serial run plays it. What a worker prints is held until the scripts
// before it are reported.
std::vector<Runner::Exit> Runner::RunInWorkers(const std::vector<std::string>& scripts) {
    // Text still buffered at a fork is copied into the child and could be printed twice.
    out_.flush();
    err_.flush();
    std::vector<Exit> exits;
    auto job = [&](size_t i) {
        std::ostringstream out, err;
        Exit exit = RunScript(scripts[i], out, err);
        return WorkerPool::Result{exit, out.str(), err.str()};
    };
    auto done = [&](size_t i, const WorkerPool::Result& result) {
        err_ << result.err;
        out_ << result.out;
        // RunScript never returns more than 2. The 3 passed to the pool below gets its own FAIL
        // line here and is lowered to 2, which keeps `exits` to values of Exit.
        if (result.exit > kCannotRun) out_ << "FAIL " << scripts[i] << ": " << result.err;
        exits.push_back(Exit(std::min(result.exit, int(kCannotRun))));
        out_.flush();
    };
    WorkerPool(options_.jobs).Run(scripts.size(), job, done, kCannotRun + 1);
    return exits;
}

Runner::Exit Runner::RunScript(const std::string& path, std::ostream& out, std::ostream& err) {
    CompiledScript script;
    bool chaos = false;
    try {
        script = CompiledScript::Read(path);
        // One flag decides the ad delivery, the ad seed and the freeze watch together, so a strict
        // script gets none of the three.
        chaos = options_.adsChaos && !script.adsStrict();
    } catch (const ScriptError& e) {
        out << "FAIL " << e.what() << "\n";
        return kCannotRun;
    }

    std::unique_ptr<Settings> settings;
    if (options_.storePath) {
        std::string messages;
        settings = SqliteSettings::Open(*options_.storePath, &messages);
        if (!messages.empty()) err << messages << (messages.back() == '\n' ? "" : "\n");
    } else {
        settings = std::make_unique<MemorySettings>();
    }

    try {
        Game game(std::move(settings), options_.seed,
                  chaos ? SimulatedAdsSdk::Delivery::Paced : SimulatedAdsSdk::Delivery::Deterministic,
                  chaos ? options_.adsChaos : std::nullopt);
        // Declared after `game`, so it is destroyed first: its destructor still detaches outputs
        // from the game's engine.
        ScriptContext ctx(game, options_, out);
        if (chaos) ctx.WatchForFreezes();
        script.Play(ctx);
        for (const std::string& failure : ctx.failures()) out << "FAIL " << failure << "\n";
        if (!ctx.failures().empty()) return kFailed;
    } catch (const ContentError& e) {
        out << "FAIL " << path << ": the game cannot start: " << e.what() << "\n";
        return kCannotRun;
    }
    out << "ok " << path << "\n";
    return kPassed;
}

}  // namespace brenko
