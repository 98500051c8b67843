/*
 * Reads refs such as Type#2.field[3]:Other/1 and follows them through a running game. Parse checks
 * a ref against the type descriptions alone, with no game needed, and throws ScriptError for a
 * name that cannot exist. Resolve then finds the live starting point with Head and takes the
 * recorded steps one by one with Walk; what is missing at that moment is explained in `why`, not
 * thrown. The two passes must agree on what each step means, so a new kind of step has to be added
 * to both.
 */
#include "app/runner/ScriptRef.h"

#include <cctype>
#include <charconv>
#include <optional>

#include "app/runner/ScriptError.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"

namespace brenko {

// The slot wins over the component and the component over the object, so a stale slot left in a
// target would hide the rest.
Value RefTarget::AsValue() const {
    if (slot) return slot->Get();
    if (component) return component;
    return object;
}

// A removed object is reported as null, just like no object.
GameObject* RefTarget::Object() const {
    GameObject* o = ObjectOf(AsValue());
    return Alive(o) ? o : nullptr;
}

// Going through AsValue means a field that holds a component counts too, not just a target that
// names one directly.
Component* RefTarget::AsComponent() const {
    Value v = AsValue();
    if (auto c = std::get_if<Component*>(&v)) return *c;
    return nullptr;
}

namespace {

// What a ref step is known to name while the script is read.
struct Static {
    // Any stands for a field that only the running game can tell: Parse lets every kind of step
    // follow it and leaves the checking to Walk.
    enum Kind { Object, Component, Record, List, Scalar, Any } kind;
    const TypeInfo* type = nullptr;
    const FieldType* field = nullptr;
};

// A reference to a component keeps its type so that the next field can be checked; one to an
// object needs none, as objects share one description. A list keeps its field type, from which [i]
// takes the element's kind.
Static KindOf(const FieldType* field) {
    if (!field) return {Static::Scalar};
    if (const TypeInfo* target = field->Target())
        return target->IsComponent() ? Static{Static::Component, target} : Static{Static::Object};
    if (field->Element()) return {Static::List, nullptr, field};
    if (field->Record()) return {Static::Record, field->Record()};
    return {Static::Scalar, nullptr, field};
}

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Leaves `i` at the first character that is no name character. The result may be empty, which
// callers must check.
std::string ReadName(const std::string& text, size_t& i) {
    size_t start = i;
    while (i < text.size() && IsNameChar(text[i])) ++i;
    return text.substr(start, i - start);
}

// An ordinal or index of a ref: decimal digits, at most 2^31 - 1.
std::optional<int> ParseIndex(const std::string& digits) {
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up: "12a" stops at the a, "2147483648" is out of range, and "-1"
    // parses but is negative.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value < 0) return std::nullopt;
    return value;
}

const TypeInfo& ComponentType(const std::string& name, const std::string& ref) {
    const TypeInfo* type = TypeRegistry::Find(name);
    if (!type || !type->IsComponent()) throw ScriptError("bad ref " + ref + ": no component type \"" + name + "\"");
    return *type;
}

// The digits after # or /; `fail` makes the error for anything else.
template <class Fail>
size_t ReadNumber(const std::string& text, size_t& i, Fail fail) {
    // `i` is already past the mark. ReadName takes letters as well, so "#2x" is refused as a whole
    // and does not leave an x behind.
    char mark = text[i - 1];
    auto number = ParseIndex(ReadName(text, i));
    if (!number) throw fail(std::string("expected a number from 0 to 2147483647 after ") + mark);
    return size_t(*number);
}

// The k-th component of `type` on the object and below it.
Component* CountedComponent(const GameObject& object, const TypeInfo& type, size_t k, std::string& why) {
    std::vector<Component*> found = object.GetComponentsInChildren(type);
    // `k` counts from 0: with two found, 0 and 1 are good and 2 sets `why`.
    if (k < found.size()) return found[k];
    why = "\"" + object.name + "\" and its children have " + std::to_string(found.size()) + " " + type.name;
    return nullptr;
}

}  // namespace

ScriptRef ScriptRef::Parse(const std::string& text) {
    ScriptRef ref;
    ref.text_ = text;
    // Returns the error for the caller to throw, so that each exit from the parse is visible as a
    // throw.
    auto fail = [&](const std::string& what) -> ScriptError { return ScriptError("bad ref " + text + ": " + what); };
    size_t i = 0;
    Static at{Static::Component};
    if (text.rfind("tag:", 0) == 0 || text.rfind("name:", 0) == 0) {
        bool byTag = text[0] == 't';
        // 4 and 5 are the lengths of "tag:" and "name:".
        i = byTag ? 4 : 5;
        (byTag ? ref.tag_ : ref.name_) = ReadName(text, i);
        if (ref.tag_.empty() && ref.name_.empty()) throw fail(byTag ? "expected a tag after tag:" : "expected a name after name:");
        at = {Static::Object};
    } else {
        std::string head = ReadName(text, i);
        if (head.empty()) throw fail("expected a type name");
        ref.type_ = &ComponentType(head, text);
        at.type = ref.type_;
        // Only a type can carry an ordinal here; after a tag or a name, # is refused below as an
        // unexpected character.
        if (i < text.size() && text[i] == '#') {
            ++i;
            ref.ordinal_ = int(ReadNumber(text, i, fail));
        }
    }
    while (i < text.size()) {
        char c = text[i++];
        struct Step step{};
        if (c == '.') {
            step.kind = Step::Field;
            step.name = ReadName(text, i);
            if (step.name.empty()) throw fail("expected a field name after .");
            if (at.kind == Static::Any) {
            } else if (at.kind == Static::List) {
                throw fail("\"" + step.name + "\" follows a list; index it with [i]");
            } else if (at.kind == Static::Scalar) {
                throw fail("\"" + step.name + "\" follows a value that has no fields");
            } else {
                // Objects are checked against the common object description, components and
                // records against their own type.
                const TypeInfo& owner = at.kind == Static::Object ? GameObject::describe() : *at.type;
                auto [field, declaring] = owner.FindField(step.name);
                // A component also answers for the fields of its object, and Walk falls back in
                // the same way.
                if (!field && at.kind == Static::Component) field = GameObject::describe().FindField(step.name).first;
                if (field) {
                    // A static field right after a bare type needs no live component, so
                    // Type.field works with none or several alive. Type#0.field still goes through
                    // the first live one. The step is recorded either way, and Resolve skips it
                    // for a static.
                    if (field->isStatic && ref.steps_.empty() && ref.ordinal_ < 0) ref.static_ = field;
                    at = KindOf(field->type);
                } else if (owner.AcceptsAnyField()) {
                    at = {Static::Any};
                } else {
                    throw fail(owner.name + " has no field \"" + step.name + "\"");
                }
            }
        } else if (c == '[') {
            size_t close = text.find(']', i);
            std::string digits = text.substr(i, close == std::string::npos ? std::string::npos : close - i);
            auto index = ParseIndex(digits);
            // Both tests are needed: "[12" without its bracket still yields the number 12, and
            // `close + 1` below would wrap to 0.
            if (close == std::string::npos || !index) throw fail("expected [number] from 0 to 2147483647");
            i = close + 1;
            step.kind = Step::Index;
            step.index = size_t(*index);
            if (at.kind == Static::List) at = KindOf(at.field->Element());
            else if (at.kind != Static::Any) throw fail("[" + digits + "] follows something that is not a list");
        } else if (c == ':') {
            step.kind = Step::ComponentOf;
            step.name = ReadName(text, i);
            step.type = &ComponentType(step.name, text);
            if (at.kind == Static::List || at.kind == Static::Scalar || at.kind == Static::Record)
                throw fail(":" + step.name + " follows something that is not an object");
            // Plain :Other asks the object for its component, while :Other#0 takes the first one
            // counted over the object and its children.
            if (i < text.size() && text[i] == '#') {
                ++i;
                step.counted = true;
                step.index = ReadNumber(text, i, fail);
            }
            at = {Static::Component, step.type};
        } else if (c == '/') {
            step.kind = Step::Child;
            step.index = ReadNumber(text, i, fail);
            if (at.kind == Static::List || at.kind == Static::Scalar || at.kind == Static::Record)
                throw fail("/" + std::to_string(step.index) + " follows something that is not an object");
            at = {Static::Object};
        } else {
            throw fail(std::string("unexpected '") + c + "'");
        }
        ref.steps_.push_back(std::move(step));
    }
    // True for a static field and for a ref whose last step is a field, an index or a child; a
    // bare Type or a final :Other is not a value.
    ref.namesValue_ = ref.static_ || (!ref.steps_.empty() && ref.steps_.back().kind != Step::ComponentOf);
    if (at.kind == Static::Component) ref.componentType_ = at.type;
    return ref;
}

bool ScriptRef::Head(Engine& engine, RefTarget& at, std::string& why) const {
    if (!tag_.empty()) {
        at.object = engine.FindWithTag(tag_);
        if (!at.object) why = "no shown object tagged \"" + tag_ + "\"";
        return at.object != nullptr;
    }
    if (!name_.empty()) {
        // With several objects of the same name, the first in the engine's order is taken.
        for (GameObject* o : engine.objects())
            if (o->name == name_) return at.object = o, true;
        why = "no live object named \"" + name_ + "\"";
        return false;
    }
    // This must come before the live components are counted, or a static field would fail when
    // none is alive.
    if (static_) {
        at.slot = Slot{static_->place(nullptr), static_->type};
        return true;
    }
    std::vector<Component*> live = engine.ComponentsOf(*type_);
    // Ordinals count from 0: with 2 live, #1 is the last and #2 is refused.
    if (ordinal_ >= 0) {
        if (size_t(ordinal_) >= live.size()) {
            why = "only " + std::to_string(live.size()) + " live " + type_->name;
            return false;
        }
        at.component = live[ordinal_];
        return true;
    }
    // Without an ordinal exactly one must be live; a choice among several would depend on their
    // order, so it is refused.
    if (live.size() != 1) {
        why = live.empty() ? "no live " + type_->name
                           : std::to_string(live.size()) + " live " + type_->name + " (name one as " + type_->name + "#k)";
        return false;
    }
    at.component = live[0];
    return true;
}

std::optional<RefTarget> ScriptRef::Resolve(Engine& engine, std::string& why) const {
    RefTarget at;
    if (!Head(engine, at, why)) return std::nullopt;
    // For a static field Head has already done the first step.
    size_t first = static_ ? 1 : 0;
    for (size_t i = first; i < steps_.size(); ++i)
        if (!Walk(at, steps_[i], why)) return std::nullopt;
    // Head and the child step hand on an object without testing it, so one that the ref ends on is
    // tested here.
    if (at.object && !Alive(at.object)) {
        why = text_ + " is removed";
        return std::nullopt;
    }
    return at;
}

// One step from what `at` names now to what the step names.
bool ScriptRef::Walk(RefTarget& at, const Step& step, std::string& why) const {
    if (step.kind == Step::Index) {
        // A slot without a `place` is read through its owner and has no address to index into.
        if (!at.slot || !at.slot->place || !at.slot->type->Element()) {
            why = "[" + std::to_string(step.index) + "] of something that is not a list";
            return false;
        }
        size_t size = at.slot->type->Size(at.slot->place);
        if (step.index >= size) {
            why = "index " + std::to_string(step.index) + " past the end (" + std::to_string(size) + " entries)";
            return false;
        }
        // The entry becomes a slot of the element type, so a list of lists can take another index.
        at.slot = Slot{at.slot->type->At(at.slot->place, step.index), at.slot->type->Element()};
        return true;
    }
    // A record stays a slot; everything else is an object or a component now.
    if (at.slot && at.slot->place && at.slot->type->Record()) {
        if (step.kind == Step::Field) {
            auto [field, declaring] = at.slot->type->Record()->FindField(step.name);
            if (!field) {
                why = "no field \"" + step.name + "\"";
                return false;
            }
            // The place is worked out from the record's own, which lets records nest to any depth.
            at.slot = Slot{field->place(at.slot->place), field->type};
            return true;
        }
    }
    // The slot holds a reference here, so the target moves on to what it refers to before the step
    // is taken.
    if (at.slot) {
        Value v = at.slot->Get();
        GameObject* o = ObjectOf(v);
        if (!Alive(o)) {
            // Tells a reference to a removed object from one that holds nothing, so that `why` can
            // say which.
            bool removed = at.slot->place && at.slot->type->Removed(at.slot->place);
            why = std::string(removed ? "a removed object" : "none") + " in the chain before \"" + step.name + "\"";
            return false;
        }
        // Clears the slot before the new target is set, since a slot would win in AsValue. `v` and
        // `o` were read out beforehand.
        at = RefTarget{};
        if (auto c = std::get_if<Component*>(&v)) at.component = *c;
        else at.object = o;
    }
    if (at.component && !Alive(at.component->gameObject())) {
        why = "removed object before \"" + step.name + "\"";
        return false;
    }
    if (step.kind == Step::ComponentOf) {
        GameObject* o = at.component ? at.component->gameObject() : at.object;
        Component* c = step.counted ? CountedComponent(*o, *step.type, step.index, why) : o->GetComponent(*step.type);
        if (!c) {
            // CountedComponent has already written its own reason, which must not be overwritten.
            if (!step.counted) why = "\"" + o->name + "\" has no " + step.type->name;
            return false;
        }
        at = RefTarget{nullptr, c, std::nullopt};
        return true;
    }
    if (step.kind == Step::Child) {
        GameObject* o = at.component ? at.component->gameObject() : at.object;
        // A component steps to the children of its object. With 3 children, /0 to /2 exist.
        if (step.index >= o->children().size()) {
            why = "\"" + o->name + "\" has " + std::to_string(o->children().size()) + " children, no /" +
                  std::to_string(step.index);
            return false;
        }
        at = RefTarget{o->children()[step.index], nullptr, std::nullopt};
        return true;
    }
    if (at.component) {
        Component* c = at.component;
        auto [field, declaring] = c->typeInfo().FindField(step.name);
        if (field) {
            // The field may be declared by a base type, so the pointer is cast to that type before
            // the field's place is taken from it.
            void* self = declaring->cast(c);
            at.slot = field->place ? Slot{field->place(self), field->type} : Slot{nullptr, nullptr, self, field};
            return true;
        }
        // The nearest type with dynamic fields decides alone: if it lacks the name, neither its
        // bases nor the object's own fields are tried.
        for (const TypeInfo* t = &c->typeInfo(); t; t = t->base) {
            if (!t->dynamicField) continue;
            if (auto slot = t->dynamicField(t->cast(c), step.name)) {
                at.slot = slot;
                return true;
            }
            why = c->typeInfo().name + " has no field \"" + step.name + "\" now";
            return false;
        }
        // No type up the chain has dynamic fields, so the name is looked up on the component's
        // object below.
        at.object = c->gameObject();
    }
    auto [field, declaring] = GameObject::describe().FindField(step.name);
    if (!field) {
        why = "objects have no field \"" + step.name + "\"";
        return false;
    }
    // Object fields are reached through owner and field, without an address, so reads go through
    // the field description.
    at.slot = Slot{nullptr, nullptr, at.object, field};
    return true;
}

}  // namespace brenko
