/*
 * Compiles the commands that work the game's controls and call component operations. Refs and
 * arguments are parsed while the script is read, but objects are looked up when the line runs, so
 * they may appear later in the game. A command that cannot be carried out ends the script through
 * ctx.Stop, unlike a failed `expect`.
 */
#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ReferenceBoundary.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"

namespace brenko {

namespace {

// Relies on ctx.Stop not returning: the component is dereferenced straight after the null test.
template <class T>
T& NeedOn(ScriptContext& ctx, const ScriptRef& ref, const std::string& what) {
    GameObject& object = ctx.NeedObject(ref, what);
    T* component = object.GetComponent<T>();
    if (!component) ctx.Stop(what, "\"" + object.name + "\" has no " + T::describe().name);
    return *component;
}

Action Press(const Args& args) {
    args.Count(1);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    return [ref](ScriptContext& ctx) {
        std::string what = "press " + ref.text();
        Button& button = NeedOn<Button>(ctx, ref, what);
        // Tested before Click so that a button the player could not press stops the script, with
        // the first obstacle named.
        if (!button.gameObject()->activeInHierarchy()) ctx.Stop(what + " (shown)", "hidden");
        if (!button.enabled()) ctx.Stop(what + " (enabled)", "disabled");
        if (!button.interactable) ctx.Stop(what + " (interactable)", "not interactable");
        if (!button.Clickable()) ctx.Stop(what + " (on a canvas switched on)", "its canvas is off");
        button.Click();
    };
}

Action Call(const Args& args) {
    args.AtLeast(1);
    // The last dot splits the line, so the ref may hold dots itself: `a.b.Go` gives ref `a.b` and
    // operation `Go`.
    size_t dot = args[0].rfind('.');
    if (dot == std::string::npos || dot == 0) throw ScriptError("`call` takes REF.OP, got \"" + args[0] + "\"");
    ScriptRef ref = ScriptRef::Parse(args[0].substr(0, dot));
    std::string op = args[0].substr(dot + 1);
    const TypeInfo* type = ref.componentType();
    if (!type) throw ScriptError("`call`: " + ref.text() + " names no component");
    auto [info, declaring] = type->FindOp(op);
    if (!info) throw ScriptError("`call`: " + type->name + " has no operation \"" + op + "\"");
    std::vector<ValueSpec> values;
    // Parse moves `at` past the tokens it used, so one value may take several; the count below is
    // of values, not tokens.
    for (size_t at = 1; at < args.size();) values.push_back(ValueSpec::Parse(args.tokens(), at));
    if (values.size() != info->params.size())
        throw ScriptError("`call`: " + type->name + "." + op + " takes " + std::to_string(info->params.size()) +
                          " argument(s), got " + std::to_string(values.size()));
    return [ref, op, values](ScriptContext& ctx) {
        std::string what = "call " + ref.text() + "." + op;
        Component* component = ctx.Need(ref).AsComponent();
        if (!component) ctx.Stop(what, "none");
        // Looked up again on the component actually found, whose type may derive from the one
        // named in the script.
        auto [live, owner] = component->typeInfo().FindOp(op);
        std::vector<Value> argv;
        for (const ValueSpec& v : values) {
            std::string why;
            auto value = v.Resolve(ctx.engine(), why);
            if (!value) ctx.Stop(what, why);
            argv.push_back(*value);
        }
        std::string error;
        bool done = true;
        // The operation expects a pointer to the type that declares it, hence the cast through
        // `owner`.
        void* self = owner->cast(component);
        const OpInfo* call = live;
        // `done` starts as true, so a call that the boundary cuts short is not reported here with
        // an empty error.
        ReferenceBoundary::Run(*component, [&] { done = call->invoke(self, argv, error); });
        if (!done) ctx.Stop(what, error);
    };
}

Action Type(const Args& args) {
    args.Count(2);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    std::string text = args[1];
    return [ref, text](ScriptContext& ctx) {
        NeedOn<InputField>(ctx, ref, "type " + ref.text()).Type(text);
    };
}

Action Slide(const Args& args) {
    args.Count(2);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    float value = args.Float(1);
    return [ref, value](ScriptContext& ctx) {
        NeedOn<Slider>(ctx, ref, "slide " + ref.text()).SetValue(value);
    };
}

}  // namespace

void AddInputCommands(CommandTable& table) {
    table.Add("press", Press);
    table.Add("call", Call);
    table.Add("type", Type);
    table.Add("slide", Slide);
}

}  // namespace brenko
