#include <cmath>

#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "content/ContentLimits.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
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

// The input axis holds the value from the next frame on: "Vertical" is the
// throttle or walking ahead, "Horizontal" the steering or turning.
Action Axis(const Args& args) {
    args.Count(2);
    std::string axis = args[0];
    if (axis != "Vertical" && axis != "Horizontal")
        throw ScriptError("`axis`: expected Vertical or Horizontal, got \"" + axis + "\"");
    float value = float(args.Number(1, -1, 1));
    return [axis, value](ScriptContext& ctx) { ctx.engine().input.SetAxis(axis, value); };
}

// Bodies on a placed object and below it stand still where they are put.
void Still(GameObject& object) {
    for (Component* c : object.GetComponentsInChildren(Rigidbody::describe()))
        static_cast<Rigidbody*>(c)->velocity = {};
}

// `place REF @OTHER [DX DY DZ]`: at OTHER's world position plus the offset
// (world metres), turned as it was.
Action Place(const Args& args) {
    if (args.size() != 2 && args.size() != 5) throw ScriptError("`place` takes REF @OTHER [DX DY DZ]");
    ScriptRef self = ScriptRef::Parse(args[0]);
    ScriptRef other = args.ObjectRef(1);
    Vec3 offset;
    constexpr double kAcross = 2 * ContentLimits::kWorldMetres;
    if (args.size() == 5)
        offset = {float(args.Number(2, -kAcross, kAcross)), float(args.Number(3, -kAcross, kAcross)),
                  float(args.Number(4, -kAcross, kAcross))};
    return [self, other, offset](ScriptContext& ctx) {
        std::string what = "place " + self.text() + " @" + other.text();
        GameObject& object = ctx.NeedObject(self, what);
        GameObject& at = ctx.NeedObject(other, what);
        const Vec3 to = at.transform.position() + offset;
        for (float metres : {to.x, to.y, to.z})
            if (!(std::fabs(metres) <= ContentLimits::kWorldMetres))
                ctx.Stop(what, "a place beyond the world's bound (1,000,000 m from the origin either way)");
        object.transform.SetPosition(to);
        Still(object);
    };
}

// `face REF @OTHER`: turned about the vertical so that its forward (+z)
// points at OTHER along the ground; right above or below it, it stays.
Action Face(const Args& args) {
    args.Count(2);
    ScriptRef self = ScriptRef::Parse(args[0]);
    ScriptRef other = args.ObjectRef(1);
    return [self, other](ScriptContext& ctx) {
        std::string what = "face " + self.text() + " @" + other.text();
        GameObject& object = ctx.NeedObject(self, what);
        GameObject& at = ctx.NeedObject(other, what);
        Transform& t = object.transform;
        Vec3 to = at.transform.position() - t.position();
        Vec3 ahead = t.rotation().Rotate({0, 0, 1});
        if (std::hypot(to.x, to.z) < 1e-6f) return;
        float degrees = (std::atan2(to.x, to.z) - std::atan2(ahead.x, ahead.z)) * kDegreesPerRadian;
        t.SetRotation((Quat::Euler({0, degrees, 0}) * t.rotation()).Normalized());
    };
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
    table.Add("place", Place);
    table.Add("face", Face);
    table.Add("drag", Drag);
    table.Add("enddrag", EndDrag);
}

}  // namespace brenko
