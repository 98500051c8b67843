#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/kits/Health.h"

namespace brenko {

namespace {

// `enter`, `exit`, `collide`: a physics report about REF's object and
// OTHER's collider, delivered at the next physics step.
CommandTable::Compiler Report(Physics::Report::Kind kind) {
    return [kind](const Args& args) -> Action {
        args.Count(2);
        ScriptRef self = ScriptRef::Parse(args[0]);
        ScriptRef other = ScriptRef::Parse(args[1]);
        std::string verb = args.verb();
        return [kind, self, other, verb](ScriptContext& ctx) {
            std::string what = verb + " " + self.text() + " " + other.text();
            GameObject& a = ctx.NeedObject(self, what);
            GameObject& b = ctx.NeedObject(other, what);
            if (kind != Physics::Report::CollisionEnter && !b.GetComponent<Collider>())
                ctx.Stop(what, "\"" + b.name + "\" has no collider");
            ctx.engine().physics.Queue({kind, &a, &b});
        };
    };
}

Action Kill(const Args& args) {
    args.Count(1);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    return [ref](ScriptContext& ctx) {
        std::string what = "kill " + ref.text();
        Health* health = ctx.NeedObject(ref, what).GetComponent<Health>();
        if (!health) ctx.Stop(what, "no Health");
        health->Kill();
    };
}

Action Key(const Args& args) {
    args.Count(1);
    std::string key = args[0];
    return [key](ScriptContext& ctx) { ctx.engine().input.PressKey(key); };
}

// The input axis holds the value from the next frame on ("Vertical" is the
// throttle, "Horizontal" the steering).
Action Axis(const Args& args) {
    args.Count(2);
    std::string axis = args[0];
    float value = args.Float(1);
    return [axis, value](ScriptContext& ctx) { ctx.engine().input.SetAxis(axis, value); };
}

Action Drag(const Args& args) {
    args.Count(2);
    float dx = args.Float(0), dy = args.Float(1);
    return [dx, dy](ScriptContext& ctx) { ctx.engine().input.BeginDrag(dx, dy); };
}

Action EndDrag(const Args& args) {
    args.Count(0);
    return [](ScriptContext& ctx) { ctx.engine().input.EndDrag(); };
}

}  // namespace

void AddWorldCommands(CommandTable& table) {
    table.Add("enter", Report(Physics::Report::TriggerEnter));
    table.Add("exit", Report(Physics::Report::TriggerExit));
    table.Add("collide", Report(Physics::Report::CollisionEnter));
    table.Add("kill", Kill);
    table.Add("key", Key);
    table.Add("axis", Axis);
    table.Add("drag", Drag);
    table.Add("enddrag", EndDrag);
}

}  // namespace brenko
