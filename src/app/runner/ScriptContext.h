#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/Game.h"
#include "app/runner/FreezeWatchdog.h"
#include "app/runner/ScriptRef.h"
#include "frontend/ViewSettings.h"

namespace brenko {

class AudioOutput;
class Photographer;
class WavWriter;

struct RunnerOptions {
    std::optional<std::string> storePath;
    uint64_t seed = 1;
    bool log = false;
    // Scripts run in this many worker processes at once (1: in this process).
    int jobs = 1;
    // `--ads-chaos SEED`: the ad network misbehaves for every script not
    // marked `# ads: strict`, and no frame may freeze.
    std::optional<uint64_t> adsChaos;
    // The demo: say lines plus a short trace of scene changes and log lines.
    bool narrate = false;
    // Called after every frame with the script's view (a window shows it
    // at real speed); false stops the script, as when the player closes the
    // window.
    std::function<bool(Game&, ViewSettings::Camera)> afterFrame;
    // Where each script's sound goes as well as to a `listen` file (the
    // window's speakers), or none.
    AudioOutput* speakers = nullptr;
};

// A command that cannot go on (a ref naming nothing live, a hidden button):
// reported as a failure, and the script stops.
struct CommandFailed {
    std::string expected;
    std::string got;
};

// What one running script works on: its own app, its clock, its report.
class ScriptContext {
public:
    ScriptContext(Game& game, const RunnerOptions& options, std::ostream& out);
    ~ScriptContext();

    // From now on each frame must keep the FreezeWatchdog's promise.
    void WatchForFreezes() { watchdog_.emplace(); }

    Game& game() { return game_; }
    Engine& engine() { return game_.engine(); }
    std::ostream& out() { return out_; }
    const RunnerOptions& options() const { return options_; }

    void SetFps(double fps) { fps_ = fps; }
    void Frames(long count);
    void RunFor(double realSeconds);

    // A check that did not hold; the script goes on.
    void Fail(const std::string& expected, const std::string& got);
    // A command that could not be carried out; the script stops.
    [[noreturn]] void Stop(const std::string& expected, const std::string& got);
    // The target of a ref, or Stop with why not.
    RefTarget Need(const ScriptRef& ref);
    // The live object a ref names, or Stop: for `what`, the ref names none.
    GameObject& NeedObject(const ScriptRef& ref, const std::string& what);

    // The off-screen camera of `shot`, made at its first use; throws what
    // Photographer's constructor throws.
    Photographer& photographer();
    // `view`: what the window and `shot` show; never the game.
    ViewSettings& view() { return view_; }
    // `listen`: the mix goes to this file from the next frame on, in place
    // of the file before, which is closed; null closes it alone.
    void Listen(std::unique_ptr<WavWriter> file);

    void SetLine(const std::string& where) { where_ = where; }
    const std::vector<std::string>& failures() const { return failures_; }

private:
    void Frame();
    void Narrate();
    void CheckFreeze();

    Game& game_;
    const RunnerOptions& options_;
    std::ostream& out_;
    double fps_ = 60;
    std::string where_;
    std::string lastScene_;
    std::vector<std::string> failures_;
    std::unique_ptr<Photographer> photographer_;
    ViewSettings view_;
    std::unique_ptr<WavWriter> listening_;
    std::optional<FreezeWatchdog> watchdog_;
};

}  // namespace brenko
