#include "app/runner/CompiledScript.h"

#include "app/runner/Script.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"

namespace brenko {

CompiledScript CompiledScript::Read(const std::string& path) { return Compile(ReadScript(path), path); }

CompiledScript CompiledScript::Compile(const std::vector<ScriptLine>& lines, const std::string& path) {
    CompiledScript script;
    for (const ScriptLine& line : lines) {
        std::string where = path + ":" + std::to_string(line.number);
        try {
            if (line.verb == "seed" && !script.lines_.empty()) throw ScriptError("`seed` must be the first command");
            script.lines_.push_back({where, CommandTable::Shipped().Compile(line)});
        } catch (const ScriptError& e) {
            throw ScriptError(where + ": " + e.what());
        }
    }
    return script;
}

void CompiledScript::Play(ScriptContext& ctx) const {
    for (const Line& line : lines_) {
        ctx.SetLine(line.where);
        try {
            line.action(ctx);
        } catch (const CommandFailed& stop) {
            ctx.Fail(stop.expected, stop.got + " (script stopped)");
            return;
        }
    }
}

}  // namespace brenko
