#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"

namespace brenko {

namespace {

Action Set(const Args& args) {
    args.AtLeast(2);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    if (!ref.namesValue()) throw ScriptError("`set`: " + ref.text() + " names no field");
    ValueSpec value = ValueSpec::ParseAll(args.tokens(), 1);
    return [ref, value](ScriptContext& ctx) {
        std::string what = "set " + ref.text() + " " + value.text();
        RefTarget target = ctx.Need(ref);
        std::string why;
        auto v = value.Resolve(ctx.engine(), why);
        if (!v) ctx.Stop(what, why);
        if (!target.slot || !target.slot->Writable()) ctx.Stop(what, ref.text() + " is read-only");
        if (!target.slot->Set(*v, why)) ctx.Stop(what, ref.text() + " " + why);
    };
}

Action Pref(const Args& args) {
    args.Count(3);
    std::string type = args[0], key = args[1];
    const Token& value = args.tokens()[2];
    if (type == "string") {
        return [key, text = value.text](ScriptContext& ctx) { ctx.engine().settings().SetString(key, text); };
    }
    double number = args.Number(2);
    if (type == "int") {
        if (number != double(int32_t(number))) throw ScriptError("`pref int`: \"" + value.text + "\" is not a 32-bit integer");
        return [key, number](ScriptContext& ctx) { ctx.engine().settings().SetInt(key, int32_t(number)); };
    }
    if (type == "float")
        return [key, number](ScriptContext& ctx) { ctx.engine().settings().SetFloat(key, float(number)); };
    throw ScriptError("`pref` takes int, float or string, got \"" + type + "\"");
}

Action Internet(const Args& args) {
    args.Count(1);
    bool on = args.OnOff(0);
    return [on](ScriptContext& ctx) { ctx.engine().device.internetReachable = on; };
}

Action Memory(const Args& args) {
    args.Count(1);
    double mb = args.Number(0);
    if (mb < 0 || mb != int(mb)) throw ScriptError("`memory` takes a whole number of megabytes");
    return [mb](ScriptContext& ctx) { ctx.engine().device.systemMemoryMB = int(mb); };
}

CommandTable::Compiler PauseReport(bool paused) {
    return [paused](const Args& args) -> Action {
        args.Count(0);
        return [paused](ScriptContext& ctx) { ctx.engine().ReportPause(paused); };
    };
}

}  // namespace

void AddDeviceCommands(CommandTable& table) {
    table.Add("set", Set);
    table.Add("pref", Pref);
    table.Add("internet", Internet);
    table.Add("memory", Memory);
    table.Add("background", PauseReport(true));
    table.Add("foreground", PauseReport(false));
}

}  // namespace brenko
