/*
 * Drives one game frame by frame for a script and gathers what went wrong. Frames and RunFor both
 * go through Frame, which steps the engine and then looks at the sound file, the scene trace, the
 * freeze watch and the afterFrame callback, in that order. Fail notes a failure and returns; Stop
 * throws CommandFailed and so ends the command. The context hooks itself into the game's engine,
 * so the game must outlive it.
 */
#include "app/runner/ScriptContext.h"

#include <iomanip>
#include <ostream>

#include "frontend/frame/Photographer.h"
#include "platform/engine/audio/WavWriter.h"

namespace brenko {

namespace {
constexpr double kClockTolerance = 1e-9;
}

ScriptContext::ScriptContext(Game& game, const RunnerOptions& options, std::ostream& out)
    : game_(game), options_(options), out_(out) {
    if (options_.speakers) engine().audio.AddOutput(*options_.speakers);
    if (!options_.log && !options_.narrate) return;
    engine().log.SetSink([this](const Log::Line& line) {
        out_ << (options_.narrate ? "    " : "") << (line.level == Log::Level::Info ? "[info] " : "[error] ")
             << line.text << std::fixed << std::setprecision(3) << " (t=" << line.gameTime << ")"
             << std::defaultfloat << "\n";
    });
}

ScriptContext::~ScriptContext() {
    // Detaches the `listen` file while its writer still exists; the speakers belong to the caller
    // and are only detached.
    Listen(nullptr);
    if (options_.speakers) engine().audio.RemoveOutput(*options_.speakers);
}

void ScriptContext::Listen(std::unique_ptr<WavWriter> file) {
    // The old writer must leave the engine before the assignment below destroys it.
    if (listening_) engine().audio.RemoveOutput(*listening_);
    listening_ = std::move(file);
    if (listening_) engine().audio.AddOutput(*listening_);
}

Photographer& ScriptContext::photographer() {
    if (!photographer_) photographer_ = std::make_unique<Photographer>();
    return *photographer_;
}

void ScriptContext::Frames(long count) {
    for (long i = 0; i < count; ++i) Frame();
}

void ScriptContext::RunFor(double realSeconds) {
    // Sixty steps of 1/60 s can add up to a hair under 1 s. Without the tolerance RunFor(1) could
    // then run a 61st frame.
    double until = engine().time.realtimeSinceStartup + realSeconds;
    while (engine().time.realtimeSinceStartup < until - kClockTolerance) Frame();
}

void ScriptContext::Frame() {
    engine().Frame(1.0 / fps_);
    if (listening_ && !listening_->problem().empty()) {
        // Copies, because Listen(nullptr) destroys the writer these strings come from before the
        // message is built.
        const std::string path = listening_->path(), why = listening_->problem();
        Listen(nullptr);
        Stop("listen " + path, "cannot write " + path + ": " + why);
    }
    if (options_.narrate) Narrate();
    if (watchdog_) CheckFreeze();
    if (options_.afterFrame && !options_.afterFrame(game_, view_.camera)) Stop("the script played to its end", "the window was closed");
}

void ScriptContext::CheckFreeze() {
    const Time& time = engine().time;
    auto failure = watchdog_->AfterFrame(time.realtimeSinceStartup, 1.0 / fps_, time.timeScale,
                                         game_.ads().Showing().has_value());
    if (failure) Fail("no frozen frames (time scale 0 for at most 2 s while no ad is on screen)", *failure);
}

void ScriptContext::Narrate() {
    const auto* scene = engine().scenes.active();
    std::string name = scene ? scene->name : "";
    // No active scene counts as an empty name, which is also the starting value, so nothing is
    // printed until a named scene is active.
    if (name == lastScene_) return;
    lastScene_ = name;
    out_ << "    -- scene " << name << std::fixed << std::setprecision(2) << " at " << engine().time.time
         << " s" << std::defaultfloat << "\n";
}

void ScriptContext::Fail(const std::string& expected, const std::string& got) {
    // `where_` is whatever SetLine gave last, so it must be set before a command runs for its
    // failures to name the right line.
    failures_.push_back(where_ + ": " + expected + " got " + got);
}

void ScriptContext::Stop(const std::string& expected, const std::string& got) {
    throw CommandFailed{expected, got};
}

GameObject& ScriptContext::NeedObject(const ScriptRef& ref, const std::string& what) {
    GameObject* object = Need(ref).Object();
    if (!object) Stop(what, ref.text() + " is none");
    return *object;
}

RefTarget ScriptContext::Need(const ScriptRef& ref) {
    std::string why;
    auto target = ref.Resolve(engine(), why);
    if (!target) Stop(ref.text(), why);
    return *target;
}

}  // namespace brenko
