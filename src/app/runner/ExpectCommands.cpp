/*
 * Compiles the `expect` checks. The arguments are checked while the script is read, with a
 * ScriptError for a bad line, and the result is a lambda that owns copies of the parsed parts and
 * looks at the game when the script plays. A check that does not hold, or whose ref cannot be
 * resolved, calls ctx.Fail with the expected and the found text and returns, so later lines still
 * run. AddExpectCommands registers the checks with a fixed subject, and CompileRefExpect chooses
 * among those whose subject is a ref.
 */
#include <algorithm>
#include <cmath>

#include "app/runner/Commands.h"
#include "app/runner/ScriptContext.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ValueSpec.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace brenko {

namespace {

// Absorbs the rounding of a setting kept as a float: 0.1f widened to double is about 0.1000000015,
// which differs from 0.1 but lies well within 1e-4.
constexpr double kNumberTolerance = 1e-4;
// Applies to each axis on its own, not to the straight distance: two positions 0.0009 apart on all
// three axes pass, though they are about 0.0016 apart. The same number bounds the angle between
// the rotations.
constexpr float kPoseTolerance = 1e-3f;

// True for !=, false for ==. Callers fail a check when its equality result equals this flag: with
// != an equal pair fails, with == an unequal one does. `at` must be at least 1, because the error
// quotes the argument before it.
bool Negated(const Args& args, size_t at) {
    if (args[at] == "==") return false;
    if (args[at] == "!=") return true;
    throw ScriptError("`expect`: expected == or != after " + args[at - 1] + ", got \"" + args[at] + "\"");
}

// ---- stored settings --------------------------------------------------------

std::string StoredText(Settings& s, const std::string& key) {
    // Nothing here tells which type a key was stored as, so the readings are tried in turn: a
    // non-empty string, then a non-zero integer, then the float. An integer 0 therefore falls
    // through to the float reading.
    if (!s.HasKey(key)) return "absent";
    if (!s.GetString(key).empty()) return "\"" + s.GetString(key) + "\"";
    if (s.GetInt(key) != 0) return std::to_string(s.GetInt(key));
    return FormatValue(double(s.GetFloat(key)));
}

// A number matches if either the integer or the float reading does, so one script line works for a
// setting saved either way. The integer must match exactly; the float has the tolerance.
bool StoredEquals(Settings& s, const std::string& key, const Value& expected) {
    if (auto text = std::get_if<std::string>(&expected)) return s.GetString(key) == *text;
    // `expected` must hold a string, an int64_t or a double, which ExpectPref has made sure of;
    // std::get would throw bad_variant_access for another type.
    double n = std::holds_alternative<int64_t>(expected) ? double(std::get<int64_t>(expected)) : std::get<double>(expected);
    return s.GetInt(key) == n || std::fabs(s.GetFloat(key) - n) <= kNumberTolerance;
}

Action ExpectPref(const Args& args) {
    args.AtLeast(3);
    std::string key = args[1];
    if (args.size() == 3 && args[2] == "absent") {
        return [key](ScriptContext& ctx) {
            Settings& s = ctx.engine().settings();
            if (s.HasKey(key)) ctx.Fail("pref " + key + " absent", StoredText(s, key));
        };
    }
    if (args[2] != "==") throw ScriptError("`expect pref KEY` takes == VALUE or absent");
    ValueSpec spec = ValueSpec::ParseAll(args.tokens(), 3);
    // A spec with no literal value becomes monostate and is refused just below, so the setting is
    // compared with a value already known when the script is read.
    Value expected = spec.Literal().value_or(std::monostate{});
    if (!std::holds_alternative<std::string>(expected) && !std::holds_alternative<int64_t>(expected) &&
        !std::holds_alternative<double>(expected))
        throw ScriptError("`expect pref` compares with a number or a string");
    return [key, expected, spec](ScriptContext& ctx) {
        Settings& s = ctx.engine().settings();
        if (!StoredEquals(s, key, expected)) ctx.Fail("pref " + key + " == " + spec.text(), StoredText(s, key));
    };
}

// ---- scene, engine, log, device ---------------------------------------------

Action ExpectScene(const Args& args) {
    args.Count(3);
    bool negated = Negated(args, 1);
    std::string name = args[2];
    return [negated, name](ScriptContext& ctx) {
        // With no active scene the name reads as "none", so `expect scene != Garage` holds then
        // and `expect scene == Garage` fails.
        const auto* scene = ctx.engine().scenes.active();
        std::string active = scene ? scene->name : "none";
        if ((active == name) == negated) ctx.Fail(std::string("scene ") + (negated ? "!= " : "== ") + name, active);
    };
}

// The last return has no test of its own and serves sleepTimeout. A name added to the list in
// ExpectEngine needs a branch here as well, or it would be answered with the sleep timeout.
Value EngineField(Engine& engine, const std::string& field) {
    if (field == "timeScale") return double(engine.time.timeScale);
    if (field == "volume") return double(engine.masterVolume);
    if (field == "quality") return int64_t(engine.device.qualityLevel);
    if (field == "targetFrameRate") return int64_t(engine.device.targetFrameRate);
    return int64_t(engine.device.sleepTimeout);
}

Action ExpectEngine(const Args& args) {
    args.AtLeast(3);
    // Relies on the "engine." prefix under which this check is registered: "engine.volume" leaves
    // "volume".
    std::string field = args[0].substr(std::string("engine.").size());
    static const std::vector<std::string> fields = {"timeScale", "volume", "quality", "targetFrameRate", "sleepTimeout"};
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        throw ScriptError("`expect engine.FIELD`: no engine field \"" + field + "\"");
    bool negated = Negated(args, 1);
    ValueSpec spec = ValueSpec::ParseAll(args.tokens(), 2);
    return [field, negated, spec](ScriptContext& ctx) {
        std::string why;
        Value actual = EngineField(ctx.engine(), field);
        if (ValuesEqual(actual, *spec.Resolve(ctx.engine(), why)) == negated)
            ctx.Fail("engine." + field + (negated ? " != " : " == ") + spec.text(), FormatValue(actual));
    };
}

// A null level accepts lines of any level. The search covers all lines the log returns, not just
// those written since the previous command.
bool Logged(Engine& engine, const std::string& text, const Log::Level* level) {
    const auto& lines = engine.log.lines();
    return std::any_of(lines.begin(), lines.end(), [&](const Log::Line& line) {
        return (!level || line.level == *level) && line.text.find(text) != std::string::npos;
    });
}

Action ExpectLog(const Args& args) {
    // The word counts as a level only when a text follows it: `expect log error "lost"` looks at
    // error lines, while `expect log "error"` has two arguments and searches all levels for that
    // text.
    bool errorOnly = args.size() == 3 && args[1] == "error";
    if (!errorOnly) args.Count(2);
    const Token& text = args.tokens()[errorOnly ? 2 : 1];
    if (!text.quoted) throw ScriptError("`expect log` takes a quoted \"TEXT\"");
    return [errorOnly, text = text.text](ScriptContext& ctx) {
        Log::Level error = Log::Level::Error;
        if (!Logged(ctx.engine(), text, errorOnly ? &error : nullptr))
            ctx.Fail(std::string("log ") + (errorOnly ? "error " : "") + "\"" + text + "\"", "no such line");
    };
}

Action ExpectNoLog(const Args& args) {
    args.Count(2);
    if (!args.tokens()[1].quoted) throw ScriptError("`expect nolog` takes a quoted \"TEXT\"");
    std::string text = args[1];
    return [text](ScriptContext& ctx) {
        if (Logged(ctx.engine(), text, nullptr)) ctx.Fail("nolog \"" + text + "\"", "a line with it");
    };
}

// `expect share "TEXT"` and `expect url "TEXT"`: something the game handed
// to the phone contains TEXT.
CommandTable::Compiler ExpectHanded(std::string subject,
                                    std::function<std::vector<std::string>(Engine&)> handed) {
    // Two stages of capture: the outer lambda is the compiler for one subject, the inner one the
    // check. `handed` is called when the check plays, so it sees what the game has handed over by
    // then.
    return [subject, handed](const Args& args) -> Action {
        args.Count(2);
        if (!args.tokens()[1].quoted) throw ScriptError("`expect " + subject + "` takes a quoted \"TEXT\"");
        std::string text = args[1];
        return [subject, handed, text](ScriptContext& ctx) {
            std::vector<std::string> all = handed(ctx.engine());
            bool found = std::any_of(all.begin(), all.end(), [&](const std::string& s) {
                return s.find(text) != std::string::npos;
            });
            // A failure quotes just the latest text handed over, though all of them were searched.
            if (!found) ctx.Fail(subject + " \"" + text + "\"", all.empty() ? "nothing" : "\"" + all.back() + "\"");
        };
    };
}

Action ExpectQuit(const Args& args) {
    args.Count(1);
    return [](ScriptContext& ctx) {
        if (!ctx.engine().device.quitRequested) ctx.Fail("quit", "no quit request");
    };
}

// ---- refs ---------------------------------------------------------------------

Action ExpectState(const ScriptRef& ref, const std::string& state) {
    return [ref, state](ScriptContext& ctx) {
        std::string expected = ref.text() + " " + state;
        std::string why;
        auto target = ref.Resolve(ctx.engine(), why);
        if (!target) return ctx.Fail(expected, why);
        GameObject* object = target->Object();
        // A ref that resolves but has no object fails whatever state was asked for, `inactive` and
        // `hidden` included.
        if (!object) return ctx.Fail(expected, "none");
        std::string got;
        if (state == "active" || state == "inactive") {
            // Looks at the object's own switch and ignores its parents: an object switched on
            // under a parent that is off is `active` and at the same time `hidden`.
            got = object->activeSelf() ? "active" : "inactive";
        } else if (state == "shown" || state == "hidden") {
            got = object->activeInHierarchy() ? "shown" : "hidden";
        } else {
            // Only a Behaviour can be enabled. The cast also gives null when the ref yields no
            // component, so both cases end in the same message.
            auto* behaviour = dynamic_cast<Behaviour*>(target->AsComponent());
            if (!behaviour) return ctx.Fail(expected, "an object, not a component that can be enabled");
            got = behaviour->enabled() ? "enabled" : "disabled";
        }
        if (got != state) ctx.Fail(expected, got);
    };
}

// A label or a text field compares by its text.
std::optional<std::string> TextOf(const Value& value) {
    GameObject* object = ObjectOf(value);
    if (!Alive(object)) return std::nullopt;
    // The label is looked for first, so an object with both a Text and an InputField answers with
    // the label's text.
    if (auto* text = object->GetComponent<Text>()) return text->text;
    if (auto* field = object->GetComponent<InputField>()) return field->text;
    return std::nullopt;
}

Action ExpectEquals(const ScriptRef& ref, bool negated, const ValueSpec& spec) {
    return [ref, negated, spec](ScriptContext& ctx) {
        std::string expected = ref.text() + (negated ? " != " : " == ") + spec.text();
        std::string why;
        auto target = ref.Resolve(ctx.engine(), why);
        if (!target) return ctx.Fail(expected, why);
        // Resolved at play time, so the right side may depend on the state of the game at this
        // line. Both sides must resolve, even for !=; a failed lookup does not count as being
        // different.
        auto want = spec.Resolve(ctx.engine(), why);
        if (!want) return ctx.Fail(expected, why);
        Value actual = target->AsValue();
        // A destroyed object can still be pointed to, so it is turned into an empty value before
        // the comparison.
        if (GameObject* o = ObjectOf(actual); o && !Alive(o)) actual = std::monostate{};
        // The text replaces the object only when a string is wanted. `@Score == "12"` compares the
        // label's text, while a comparison with another object still compares the objects
        // themselves.
        if (std::holds_alternative<std::string>(*want) && ObjectOf(actual))
            if (auto text = TextOf(actual)) actual = *text;
        if (ValuesEqual(actual, *want) == negated) ctx.Fail(expected, FormatValue(actual));
    };
}

// The two objects a check compares, or none with why not in `why`.
std::optional<std::pair<GameObject*, GameObject*>> TwoObjects(ScriptContext& ctx, const ScriptRef& ref,
                                                              const ScriptRef& other, std::string& why) {
    auto a = ref.Resolve(ctx.engine(), why);
    // The second ref is left unresolved when the first fails, so `why` keeps the first one's
    // reason.
    auto b = a ? other.Resolve(ctx.engine(), why) : std::nullopt;
    if (!a || !b) return std::nullopt;
    GameObject* x = a->Object();
    GameObject* y = b->Object();
    if (!x || !y) {
        why = "none";
        return std::nullopt;
    }
    return std::pair{x, y};
}

Action ExpectAt(const ScriptRef& ref, const ScriptRef& other) {
    return [ref, other](ScriptContext& ctx) {
        std::string expected = ref.text() + " at " + other.text();
        std::string why;
        auto objects = TwoObjects(ctx, ref, other, why);
        if (!objects) return ctx.Fail(expected, why);
        // World poses are used, so the two objects may have different parents and still count as
        // being at the same place.
        Pose p = objects->first->transform.WorldPose(), q = objects->second->transform.WorldPose();
        Vec3 d = p.position - q.position;
        bool same = std::fabs(d.x) <= kPoseTolerance && std::fabs(d.y) <= kPoseTolerance &&
                    std::fabs(d.z) <= kPoseTolerance && Quat::Angle(p.rotation, q.rotation) <= kPoseTolerance;
        if (!same)
            ctx.Fail(expected, FormatValue(p.position) + " " + FormatValue(p.rotation.ToEuler()) + " vs " +
                                   FormatValue(q.position) + " " + FormatValue(q.rotation.ToEuler()));
    };
}

// `within D of @OTHER` / `beyond D of @OTHER`: the distance between the
// world positions; `within D of X Y Z` / `beyond D of X Y Z`: from a world
// point (a recording's check of where the player left a car).
Action ExpectDistance(const ScriptRef& ref, const Args& args) {
    // Five arguments are the object form, as in `@car within 3 of @gate`; any other count must be
    // 7, as in `@car within 3 of 10 0 5`, or Count throws.
    if (args.size() != 5) args.Count(7);
    bool within = args[1] == "within";
    double metres = args.Number(2, 0, kFloatLimit);
    if (args[3] != "of") throw ScriptError("`expect " + args[0] + " " + args[1] + " D` takes of @OTHER or of X Y Z");
    std::optional<ScriptRef> other;
    Vec3 point;
    if (args.size() == 5) {
        other = args.ObjectRef(4);
    } else {
        point = {float(args.Number(4, -kFloatLimit, kFloatLimit)), float(args.Number(5, -kFloatLimit, kFloatLimit)),
                 float(args.Number(6, -kFloatLimit, kFloatLimit))};
    }
    std::string expected = ref.text() + " " + args[1] + " " + args[2] + " of " +
                           (other ? "@" + other->text() : args[4] + " " + args[5] + " " + args[6]);
    return [ref, other, point, within, metres, expected](ScriptContext& ctx) {
        std::string why;
        // `from` starts as the fixed point and is overwritten in the object form, where `point`
        // has no meaning.
        Vec3 at, from = point;
        if (other) {
            auto objects = TwoObjects(ctx, ref, *other, why);
            if (!objects) return ctx.Fail(expected, why);
            at = objects->first->transform.position();
            from = objects->second->transform.position();
        } else {
            auto target = ref.Resolve(ctx.engine(), why);
            GameObject* object = target ? target->Object() : nullptr;
            if (!object) return ctx.Fail(expected, target ? "none" : why);
            at = object->transform.position();
        }
        // In double: a float's square of the distance overflows past about
        // 1.8e19 m, and every distance beyond it would read as infinite.
        double apart = std::hypot(double(at.x) - from.x, double(at.y) - from.y, double(at.z) - from.z);
        // The limit itself belongs to `within`: at offsets of 3, 0 and 4 the distance is 5, so
        // `within 5` holds and `beyond 5` fails.
        if ((apart <= metres) != within) ctx.Fail(expected, FormatValue(apart) + " m apart");
    };
}

}  // namespace

// The second argument decides the form. A line of two arguments can only be a state, so `expect
// @car ==` without a value is refused there and ParseAll below has at least one token to read.
Action CompileRefExpect(const Args& args) {
    args.AtLeast(2);
    ScriptRef ref = ScriptRef::Parse(args[0]);
    static const std::vector<std::string> states = {"active", "inactive", "shown", "hidden", "enabled", "disabled"};
    if (args.size() == 2) {
        // ExpectState takes a word it does not recognise for enabled or disabled, so the list of
        // states has to be enforced here.
        if (std::find(states.begin(), states.end(), args[1]) == states.end())
            throw ScriptError("`expect " + args[0] + "`: expected a state (active, inactive, shown, hidden, enabled, "
                              "disabled), == VALUE, != VALUE, at REF, within D of @REF or of X Y Z, beyond D of @REF or of X Y Z; got \"" + args[1] + "\"");
        return ExpectState(ref, args[1]);
    }
    if (args[1] == "at") {
        args.Count(3);
        return ExpectAt(ref, ScriptRef::Parse(args[2]));
    }
    if (args[1] == "within" || args[1] == "beyond") return ExpectDistance(ref, args);
    // Comes last because Negated throws for anything but == and !=, which also catches an unknown
    // word in a longer line.
    bool negated = Negated(args, 1);
    return ExpectEquals(ref, negated, ValueSpec::ParseAll(args.tokens(), 2));
}

void AddExpectCommands(CommandTable& table) {
    table.AddExpect("pref", ExpectPref);
    table.AddExpect("scene", ExpectScene);
    table.AddExpect("engine.", ExpectEngine);
    table.AddExpect("log", ExpectLog);
    table.AddExpect("nolog", ExpectNoLog);
    table.AddExpect("share", ExpectHanded("share", [](Engine& e) {
        std::vector<std::string> texts;
        // Joined into one string so that TEXT can be found in the subject or in the body; the line
        // break keeps the end of one from running into the start of the other.
        for (const auto& s : e.share.shared()) texts.push_back(s.subject + "\n" + s.text);
        return texts;
    }));
    table.AddExpect("url", ExpectHanded("url", [](Engine& e) { return e.device.openedUrls; }));
    table.AddExpect("quit", ExpectQuit);
}

}  // namespace brenko
