/*
 * Turns script text into a list of ready actions and plays them against a context. Read loads the
 * text once and passes it through ReadScript and Compile, so a bad line throws before Play has run
 * anything. Play then takes the actions in order; a CommandFailed ends the run, while a failure
 * recorded with Fail lets the next line go on.
 */
#include "app/runner/CompiledScript.h"

#include <ostream>
#include <sstream>

#include "app/runner/Script.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

CompiledScript CompiledScript::Read(const std::string& path) {
    const std::string text = ReadScriptText(path);
    std::istringstream in(text);
    int cut = 0;
    CompiledScript script = Compile(ReadScript(in, path, &cut), path);
    // Zero means that ReadScript reported no unfinished line, and cutAt_ then stays empty, which
    // keeps Play from printing its note.
    if (cut) script.cutAt_ = path + ":" + std::to_string(cut);
    script.adsStrict_ = IsAdsStrict(text);
    return script;
}

CompiledScript CompiledScript::Compile(const std::vector<ScriptLine>& lines, const std::string& path) {
    CompiledScript script;
    for (const ScriptLine& line : lines) {
        std::string where = path + ":" + std::to_string(line.number);
        try {
            // Lines compiled so far are the test, so a second `seed` is refused too.
            if (line.verb == "seed" && !script.lines_.empty()) throw ScriptError("`seed` must be the first command");
            script.lines_.push_back({where, CommandTable::Shipped().Compile(line)});
        } catch (const ScriptError& e) {
            throw ScriptError(where + ": " + e.what());
        }
    }
    return script;
}

// A missing reference that stopped a callback fails the line in which it
// happened, whether or not the line's own check holds.
void CompiledScript::Play(ScriptContext& ctx) const {
    for (const Line& line : lines_) {
        ctx.SetLine(line.where);
        // Marks where this line's own missing references begin: with 2 known before and 3 after,
        // only index 2 is reported.
        size_t known = ctx.engine().MissingReferences().size();
        bool stopped = false;
        try {
            line.action(ctx);
        } catch (const CommandFailed& stop) {
            ctx.Fail(stop.expected, stop.got + " (script stopped)");
            stopped = true;
        }
        const std::vector<std::string>& missing = ctx.engine().MissingReferences();
        for (size_t i = known; i < missing.size(); ++i) ctx.Fail("no missing reference", missing[i]);
        if (stopped) break;
    }
    if (!cutAt_.empty())
        ctx.out() << "note " << cutAt_ << ": the recording stops in the middle of this line (the game was stopped "
                  << "while it was written); replayed up to its last whole frame, frame " << ctx.engine().time.frameCount
                  << "\n";
}

}  // namespace brenko
