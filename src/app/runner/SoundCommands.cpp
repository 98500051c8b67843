#include "app/runner/Commands.h"
#include "app/runner/ProtectedFiles.h"
#include "app/runner/ScriptContext.h"
#include "platform/engine/audio/Mixer.h"
#include "platform/engine/audio/WavWriter.h"

namespace brenko {

namespace {

// `listen FILE`: the game's sound mix, from the next frame until the script
// ends or `listen off`, to FILE as a WAV file; `listen off` closes it.
Action Listen(const Args& args) {
    args.Count(1);
    std::string path = args[0];
    if (path == "off") return [](ScriptContext& ctx) { ctx.Listen(nullptr); };
    return [path](ScriptContext& ctx) {
        // The file before is finished first: it may be this one.
        ctx.Listen(nullptr);
        std::string why = ProtectedFiles::Refusal(path, ctx.options().storePath);
        if (!why.empty()) ctx.Stop("listen " + path, "cannot write " + path + ": " + why);
        auto file = WavWriter::Create(path, Mixer::kSampleRate, why);
        if (!file) ctx.Stop("listen " + path, "cannot write " + path + ": " + why);
        ctx.Listen(std::move(file));
    };
}

}  // namespace

void AddSoundCommands(CommandTable& table) { table.Add("listen", Listen); }

}  // namespace brenko
