/*
 * Compiles the script commands that change the running app from outside: a referenced field, a
 * stored setting, the device's network and memory, and a pause report. Each compiler checks its
 * arguments while the script is being read and returns an action that holds the parsed values, so
 * a malformed line throws before anything plays. What depends on the live app, such as the field a
 * reference leads to, is looked up when the action runs.
 */
#include <cstdint>

#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"

namespace brenko {

namespace {

// The most memory a device may report: a terabyte.
constexpr int64_t kMostMemoryMB = 1 << 20;

Action Set(const Args& args) {
    args.AtLeast(2);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    // The reference's text alone shows this, so it is refused early; whether the field is writable
    // needs the live target and waits for the action.
    if (!ref.namesValue()) throw ScriptError("`set`: " + ref.text() + " names no field");
    ValueSpec value = ValueSpec::ParseAll(args.tokens(), 1);
    return [ref, value](ScriptContext& ctx) {
        std::string what = "set " + ref.text() + " " + value.text();
        RefTarget target = ctx.Need(ref);
        std::string why;
        auto v = value.Resolve(ctx.engine(), why);
        // The lines below use `v` and `target.slot` unguarded, so they rely on Stop not returning.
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
    if (type == "int") {
        // The range is checked on the wide number first, so the narrowing cast cannot change it.
        auto number = int32_t(args.WholeNumber(2, INT32_MIN, INT32_MAX));
        return [key, number](ScriptContext& ctx) { ctx.engine().settings().SetInt(key, number); };
    }
    if (type == "float") {
        float number = args.Float(2);
        return [key, number](ScriptContext& ctx) { ctx.engine().settings().SetFloat(key, number); };
    }
    throw ScriptError("`pref` takes int, float or string, got \"" + type + "\"");
}

Action Internet(const Args& args) {
    args.Count(1);
    bool on = args.OnOff(0);
    return [on](ScriptContext& ctx) { ctx.engine().device.internetReachable = on; };
}

Action Memory(const Args& args) {
    args.Count(1);
    int mb = int(args.WholeNumber(0, 0, kMostMemoryMB));
    return [mb](ScriptContext& ctx) { ctx.engine().device.systemMemoryMB = mb; };
}

// `paused` is bound at registration, so one compiler serves both commands.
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
