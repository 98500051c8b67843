/*
 * Writes the `expect` lines that compare a replay's final state with the one the player left. The
 * constructor reads the refs to check from recording.json and parses them once, so a misspelt one
 * fails before anything is played. Lines then has each section append to one string, resolving the
 * refs against the engine as it stands; a ref that finds nothing live adds no line. PrefText and
 * PrefKind also spell the `pref` lines at the head of a recording, so both ends write stored
 * values alike.
 */
#include "app/record/ClosingChecks.h"

#include <cstdio>

#include "app/record/RefNamer.h"
#include "app/runner/ScriptError.h"
#include "app/runner/ScriptRef.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"
#include "platform/kits/CarController.h"
#include "content/Content.h"

namespace brenko {

namespace {

// Nine significant digits read back as the same float.
std::string FloatText(double value) {
    // The longest finite result, such as -1.23456789e-308, has 16 characters and fits with room to
    // spare.
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// Five decimals round each coordinate by at most 0.000005, far inside the 0.01 that Positions
// allows.
std::string PositionText(Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.5f %.5f %.5f", p.x, p.y, p.z);
    return text;
}

// The objects a ref names now: one object, or each entry of a list of them;
// none when it names nothing live.
std::vector<std::pair<std::string, GameObject*>> Named(Engine& engine, const std::string& text) {
    // Resolve gives its reason here, but it is dropped: a ref that finds nothing is an ordinary
    // case for the callers.
    std::string why;
    auto target = ScriptRef::Parse(text).Resolve(engine, why);
    if (!target) return {};
    const Slot* slot = target->slot ? &*target->slot : nullptr;
    // A slot whose type has an element type is a list, and it can be walked only when the slot has
    // an address.
    if (slot && slot->type && slot->type->Element() && slot->place) {
        std::vector<std::pair<std::string, GameObject*>> entries;
        for (size_t i = 0; i < slot->type->Size(slot->place); ++i) {
            Slot entry{slot->type->At(slot->place, i), slot->type->Element()};
            // An entry without an object is left out but still counted, so with entry 1 of three
            // empty the refs end in [0] and [2], their true places in the list.
            if (GameObject* o = ObjectOf(entry.Get())) entries.emplace_back(text + "[" + std::to_string(i) + "]", o);
        }
        return entries;
    }
    GameObject* object = target->Object();
    if (!object) return {};
    return {{text, object}};
}

// A stage ref for the mission of that index ('#' stands for it).
std::string ForMission(std::string ref, const std::string& index) {
    // Replaces the first '#' only: for mission 3, `a[#]` becomes `a[3]`. A ref without one comes
    // back unchanged.
    if (size_t at = ref.find('#'); at != std::string::npos) ref.replace(at, 1, index);
    return ref;
}

// Tests the flag that takes the parents into account, so a child of a hidden object is written as
// hidden too. With `below` the whole subtree follows, parents first, each child named by its
// position: the second child of REF is `REF/1`.
void Shown(const std::string& ref, const GameObject& object, bool below, std::string& out) {
    out += "expect " + ref + (object.activeInHierarchy() ? " shown\n" : " hidden\n");
    if (!below) return;
    for (size_t k = 0; k < object.children().size(); ++k)
        Shown(ref + "/" + std::to_string(k), *object.children()[k], true, out);
}

}  // namespace

// The text alone does not tell the type, since an int 5 and a float 5 both give `5`; a `pref` line
// therefore needs PrefKind's word beside it.
std::string PrefText(const Settings::Stored& value) {
    if (auto i = std::get_if<int32_t>(&value)) return std::to_string(*i);
    if (auto f = std::get_if<float>(&value)) return FloatText(*f);
    return FormatValue(std::get<std::string>(value));
}

// Everything that is neither int nor float is taken for a string, so a further stored type would
// need a case both here and in PrefText.
const char* PrefKind(const Settings::Stored& value) {
    if (std::holds_alternative<int32_t>(value)) return "int";
    if (std::holds_alternative<float>(value)) return "float";
    return "string";
}

ClosingChecks::ClosingChecks() {
    Content content = Content::Load("recording.json");
    ContentEntry root = content.root();
    mission_ = root.String("mission");
    walker_ = root.String("walker");
    for (const ContentEntry& stage : root.List("stages"))
        stages_.push_back({stage.String("ref"), stage.Flag("below")});
    for (const ContentEntry& value : root.List("values")) values_.push_back(value.String("ref"));
    // Refs that the runner could not read would make every recording fail.
    auto check = [&](const std::string& ref, const std::string& entry) {
        // Only the syntax is tested, as no scene exists yet; the error is passed on as a content
        // failure that names the entry.
        try {
            ScriptRef::Parse(ref);
        } catch (const ScriptError& e) {
            root.Fail(entry + ": " + e.what());
        }
    };
    check(mission_, "mission");
    check(walker_, "walker");
    // The mission is known only during play, so 0 takes the place of '#' for the parse, while the
    // message keeps the ref as the designer wrote it.
    for (const Stage& stage : stages_) check(ForMission(stage.ref, "0"), "stages: " + stage.ref);
    for (const std::string& value : values_) check(value, "values: " + value);
    // Asks for the key only so that it counts as read when the next line checks for keys nobody
    // read.
    root.Has("_about");  // the note to the designer
    content.CheckEveryKeyRead();
}

std::string ClosingChecks::Lines(Engine& engine, const RefNamer& namer,
                                 const std::map<std::string, Settings::Stored>& atStart) const {
    std::string out = "# the state the player left\n";
    Scene(engine, out);
    Store(engine, atStart, out);
    Stages(engine, out);
    Positions(engine, namer, out);
    Values(engine, out);
    return out;
}

void ClosingChecks::Scene(const Engine& engine, std::string& out) {
    const auto* scene = engine.scenes.active();
    out += "expect scene == " + (scene ? scene->name : std::string("none")) + "\n";
}

void ClosingChecks::Store(const Engine& engine, const std::map<std::string, Settings::Stored>& atStart,
                          std::string& out) {
    // From a start of a=1, b=2, d=5 and a store now holding a=1, b=3, c=4, the first loop writes b
    // and c and the second writes d as absent. The comparison covers the type too, so an int 1
    // replaced by a float 1 is a change.
    std::map<std::string, Settings::Stored> now = engine.settings().Contents();
    for (const auto& [key, value] : now) {
        auto before = atStart.find(key);
        if (before == atStart.end() || before->second != value)
            out += "expect pref " + FormatValue(key) + " == " + PrefText(value) + "\n";
    }
    for (const auto& [key, value] : atStart)
        if (!now.contains(key)) out += "expect pref " + FormatValue(key) + " absent\n";
}

void ClosingChecks::Stages(Engine& engine, std::string& out) const {
    std::string why;
    // Without a mission in the current scene the index falls back to 0, and the stage refs that
    // find nothing then add no lines.
    auto mission = ScriptRef::Parse(mission_).Resolve(engine, why);
    std::string index = mission ? FormatValue(mission->AsValue()) : "0";
    for (const Stage& stage : stages_)
        for (const auto& [named, object] : Named(engine, ForMission(stage.ref, index)))
            Shown(named, *object, stage.below, out);
}

void ClosingChecks::Positions(Engine& engine, const RefNamer& namer, std::string& out) const {
    for (const auto& [ref, walker] : Named(engine, walker_))
        out += "expect " + ref + " within 0.01 of " + PositionText(walker->transform.position()) + "\n";
    CarController* car = CarController::activePlayerVehicle.get();
    // With no driven car, or one that is switched off, there is no car position to check.
    if (!car || !car->gameObject()->activeInHierarchy()) return;
    // Which car is driven is settled during play, so its ref is worked out now instead of being
    // read from the content; an empty name means no line.
    std::string ref = namer.Name(*car->gameObject(), CarController::describe());
    if (!ref.empty()) out += "expect " + ref + " within 0.01 of " + PositionText(car->transform().position()) + "\n";
}

void ClosingChecks::Values(Engine& engine, std::string& out) const {
    for (const std::string& ref : values_) {
        std::string why;
        auto target = ScriptRef::Parse(ref).Resolve(engine, why);
        if (!target) continue;  // not in this scene
        Value value = target->AsValue();
        // A number in full, so that it reads back as the same float.
        const double* number = std::get_if<double>(&value);
        out += "expect " + ref + " == " + (number ? FloatText(*number) : FormatValue(value)) + "\n";
    }
}

}  // namespace brenko
