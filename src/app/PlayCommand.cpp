/*
 * Turns the arguments of the play command into options and runs the game in a window, live or from
 * a script. PlayCommand parses first, then opens the window and hands it to PlayScript or
 * PlayGame. A bad argument ends with the usage text before any window opens, while the exceptions
 * caught later become one line on the error stream and a failed status. Both ways of playing open
 * a sound device and carry on without one.
 */
#include "app/PlayCommand.h"

#include <iostream>
#include <optional>

#include "app/CommandLineNumber.h"
#include "app/game/Game.h"
#include "app/record/InputRecorder.h"
#include "app/runner/ProtectedFiles.h"
#include "app/runner/Runner.h"
#include "content/Content.h"
#include "frontend/Font.h"
#include "frontend/frame/PlayWindow.h"
#include "frontend/SdlVideo.h"
#include "frontend/SoundDevice.h"
#include "platform/engine/store/SqliteSettings.h"

namespace brenko {

namespace {

// The --size message in Parse spells these limits out as text, so change both together.
constexpr int kMinSide = 320, kMaxSide = 7680;

// Returns the problem with the arguments, or empty.
std::string Parse(const std::vector<std::string>& args, PlayOptions& options) {
    // Each option takes a value, so the loop moves in pairs, and an option given twice keeps its
    // last value.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The name is checked before the value is asked for, so an unknown last argument is
        // reported as unknown, not as lacking a value. It also means the final branch below can
        // only be --size.
        if (arg != "--store" && arg != "--seed" && arg != "--size" && arg != "--script" && arg != "--replay" &&
            arg != "--record")
            return "play: unknown argument " + arg;
        if (i + 1 >= args.size()) return arg + " needs a value";
        const std::string& value = args[++i];
        if (arg == "--store") {
            options.storePath = value;
            // Tells an explicit --store from the default path, which PlayScript does not pass on
            // to the runner.
            options.storeGiven = true;
        } else if (arg == "--script" || arg == "--replay") {
            options.script = value;
        } else if (arg == "--record") {
            options.record = value;
        } else if (arg == "--seed") {
            auto seed = CommandLineNumber::Read(value);
            if (!seed) return "--seed takes " + CommandLineNumber::Range(0, UINT64_MAX) + ", got \"" + value + "\"";
            options.seed = *seed;
        } else {
            // "1280x720" splits at index 4 into 1280 and 720. A second x stays in the height, so
            // "1280x720x2" leaves "720x2", which Read refuses.
            const size_t x = value.find('x');
            if (x == std::string::npos) return "--size takes WIDTHxHEIGHT (1280x720), got \"" + value + "\"";
            auto w = CommandLineNumber::Read(value.substr(0, x), kMinSide, kMaxSide);
            auto h = CommandLineNumber::Read(value.substr(x + 1), kMinSide, kMaxSide);
            if (!w || !h)
                return "--size: each side must be from 320 to 7680 pixels (1280x720), got \"" + value + "\"";
            options.size = {int(*w), int(*h)};
        }
    }
    // These checks wait until the loop is done so that the order of arguments does not matter: a
    // --record given before --store is still compared with the final store path.
    if (options.record && options.script) return "--record and --replay (--script) do not go together";
    if (options.record)
        if (std::string no = ProtectedFiles::Refusal(*options.record, options.storePath); !no.empty())
            return "--record " + *options.record + ": cannot be written: " + no;
    return "";
}

// The window plays on without sound when there is no sound device, and says so once.
void SayIfSilent(const SoundDevice& speakers) {
    if (!speakers.open()) std::cerr << "brenko play: playing without sound (" << speakers.problem() << ")\n";
}

// Needs options.script to be set, as PlayCommand checks. The hook draws each frame the runner
// finishes, and what Show returns goes back to the runner.
int PlayScript(const PlayOptions& options, PlayWindow& window) {
    RunnerOptions runner;
    if (options.storeGiven) runner.storePath = options.storePath;
    runner.seed = options.seed;
    runner.afterFrame = [&window](Game& game, ViewSettings::Camera camera) {
        return window.Show(game.engine(), &game.ads(), camera);
    };
    SoundDevice speakers;
    SayIfSilent(speakers);
    // The runner gets only a pointer, so the device has to live until Run returns.
    runner.speakers = &speakers;
    return Runner(runner, std::cout, std::cerr).Run({*options.script});
}

}  // namespace

int PlayGame(const PlayOptions& options, PlayWindow& window) {
    std::string messages;
    auto settings = SqliteSettings::Open(options.storePath, &messages);
    // Ends the messages with exactly one added newline, and only when they lack it.
    if (!messages.empty()) std::cerr << messages << (messages.back() == '\n' ? "" : "\n");
    // A recording takes the ad network's answers at the frames the runner
    // does, so that it replays the same.
    Game game(std::move(settings), options.seed,
              options.record ? SimulatedAdsSdk::Delivery::Deterministic : SimulatedAdsSdk::Delivery::Threaded);
    std::optional<InputRecorder> recorder;
    // Made before Boot, so the recorder is in place when the first scene loads.
    if (options.record) recorder.emplace(*options.record, options.seed, game.engine());
    SoundDevice speakers;
    SayIfSilent(speakers);
    game.engine().audio.AddOutput(speakers);
    game.Boot();
    window.Play(game.engine(), game.ads(), recorder ? &*recorder : nullptr);
    // The device is declared after the game and so destroyed before it; the game's audio must let
    // go of it first.
    game.engine().audio.RemoveOutput(speakers);
    // Closing the window is the app's quit: what the player did is kept.
    game.engine().settings().Commit();
    if (recorder) recorder->Close();
    return 0;
}

int PlayCommand(const std::vector<std::string>& args, const std::string& usage) {
    PlayOptions options;
    if (std::string problem = Parse(args, options); !problem.empty()) {
        std::cerr << "brenko: " << problem << "\n" << usage;
        return Runner::kCannotRun;
    }
    // The window is opened inside the try block, so a missing display is reported like the other
    // failures.
    try {
        PlayWindow window(options.size);
        return options.script ? PlayScript(options, window) : PlayGame(options, window);
    } catch (const NoDisplay& e) {
        std::cerr << "brenko play: " << e.what() << "\n";
    } catch (const FontMissing& e) {
        std::cerr << "brenko play: " << e.what() << "\n";
    } catch (const ContentError& e) {
        std::cerr << "brenko play: the game cannot start: " << e.what() << "\n";
    } catch (const std::runtime_error& e) {
        // Handlers are tried in order, so this general one has to stay last or it could take
        // errors that have their own message above.
        std::cerr << "brenko play: " << e.what() << "\n";
    }
    return Runner::kFailed;
}

}  // namespace brenko
