/*
 * Implements the script commands that start the app, advance its clock and print its state. Each
 * function works in two steps: it checks its arguments at once and returns an Action, which does
 * the work later on a ScriptContext. Wrong arguments are thus found before the action runs, and a
 * wrong state, such as a second boot, only when it does. The actions capture by value, so they do
 * not depend on the Args they were made from.
 */
#include <ostream>

#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"

namespace brenko {

namespace {

// The ranges of the clock commands: a script plays at most an hour of real
// time per `run`, a million frames per `frames`, at 1 to 1000 frames a second.
constexpr double kLongestRun = 3600;
constexpr double kLowestFps = 1;
constexpr double kHighestFps = 1000;

Action Boot(const Args& args) {
    args.Count(0);
    return [](ScriptContext& ctx) {
        // Starting again would create the persistent services a second time.
        if (ctx.game().started()) ctx.Stop("boot", "the app has already started");
        ctx.game().Boot();
    };
}

Action Load(const Args& args) {
    args.Count(1);
    std::string name = args[0];
    return [name](ScriptContext& ctx) {
        Engine& engine = ctx.engine();
        // Looked up first so that an unknown name stops the script with a message; the result of
        // StartOn below then needs no check.
        if (!engine.scenes.Find(name)) ctx.Stop("load " + name, "no scene of that name");
        // The first load starts the services and goes straight to the named scene, without the
        // start-up scene; later ones change scene in the running app.
        if (!ctx.game().started()) ctx.game().StartOn(name);
        else engine.scenes.LoadScene(name);
    };
}

Action Run(const Args& args) {
    args.Count(1);
    double seconds = args.Number(0, 0, kLongestRun);
    return [seconds](ScriptContext& ctx) { ctx.RunFor(seconds); };
}

Action Frames(const Args& args) {
    args.Count(1);
    // The limit is the constant at which RecordingFile closes a `frames` line, so a recorded line
    // stays within what is accepted here.
    long count = long(args.WholeNumber(0, 0, kMostFramesALine));
    return [count](ScriptContext& ctx) { ctx.Frames(count); };
}

Action Fps(const Args& args) {
    args.Count(1);
    double fps = args.Number(0, kLowestFps, kHighestFps);
    return [fps](ScriptContext& ctx) { ctx.SetFps(fps); };
}

// The app's random generator takes the seed, as --seed gives it (the
// script reader lets it stand only first).
Action Seed(const Args& args) {
    args.Count(1);
    uint64_t seed = args.Seed(0);
    return [seed](ScriptContext& ctx) { ctx.engine().random.Seed(seed); };
}

Action Say(const Args& args) {
    // Without an argument it prints an empty line.
    std::string text = args.size() ? args[0] : "";
    return [text](ScriptContext& ctx) { ctx.out() << text << "\n"; };
}

// A field with a place function becomes an address with its type; one without keeps the object and
// the field, to be read through Get. A static field has no object, so its place function is given
// null.
Slot SlotOf(const FieldInfo& f, void* self) {
    return f.place ? Slot{f.place(f.isStatic ? nullptr : self), f.type} : Slot{nullptr, nullptr, self, &f};
}

// A value as a dump shows it: lists in [ ], records in { }.
std::string FormatSlot(const Slot& slot) {
    // Lists and records call this again for their parts, so they may nest, as in `[{x = 1, y =
    // 2}]`.
    if (slot.type && slot.type->Element()) {
        std::string text = "[";
        for (size_t i = 0; i < slot.type->Size(slot.place); ++i)
            text += (i ? ", " : "") + FormatSlot({slot.type->At(slot.place, i), slot.type->Element()});
        return text + "]";
    }
    if (slot.type && slot.type->Record()) {
        std::string text = "{";
        for (const FieldInfo& f : slot.type->Record()->fields)
            text += (text.size() > 1 ? ", " : "") + f.name + " = " + FormatSlot(SlotOf(f, slot.place));
        return text + "}";
    }
    // Asked before the value is read, so that a removed object is told apart from a plain value.
    if (slot.type && slot.place && slot.type->Removed(slot.place)) return "none (removed)";
    return FormatValue(slot.Get());
}

void DumpFields(std::ostream& out, const TypeInfo& type, void* self) {
    // The type's own fields come first, then those of each base in turn, all read from the same
    // self.
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const FieldInfo& f : t->fields) out << "  " << f.name << " = " << FormatSlot(SlotOf(f, self)) << "\n";
}

Action Dump(const Args& args) {
    args.Count(1);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    return [ref](ScriptContext& ctx) {
        RefTarget target = ctx.Need(ref);
        std::ostream& out = ctx.out();
        out << ref.text() << ":\n";
        if (Component* c = target.AsComponent()) {
            // The field readers take a bare void*, so the component is first cast to the address
            // of its own type.
            DumpFields(out, c->typeInfo(), c->typeInfo().cast(c));
        } else if (GameObject* o = target.Object(); o && !target.slot) {
            // An object lists its components by type name only; their fields take a dump of their
            // own. A ref to a slot that holds an object goes to the branch below, which prints the
            // slot.
            DumpFields(out, GameObject::describe(), o);
            for (auto& c : o->components()) out << "  :" << c->typeInfo().name << "\n";
        } else {
            out << "  " << (target.slot ? FormatSlot(*target.slot) : FormatValue(target.AsValue())) << "\n";
        }
    };
}

}  // namespace

// These names are the script language itself; InputRecorder writes `boot` and `seed` and
// RecordingFile writes `frames`, so a renamed command has to change there too.
void AddAppCommands(CommandTable& table) {
    table.Add("boot", Boot);
    table.Add("load", Load);
    table.Add("run", Run);
    table.Add("frames", Frames);
    table.Add("fps", Fps);
    table.Add("seed", Seed);
    table.Add("say", Say);
    table.Add("dump", Dump);
}

}  // namespace brenko
