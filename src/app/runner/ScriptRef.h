#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

class Engine;

// What a ref names at one moment: an object, a component, or a slot that
// holds a value (a field, a list entry, a static).
struct RefTarget {
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::optional<Slot> slot;

    Value AsValue() const;
    // The object named: the object itself, a component's object, or the
    // object a reference field points at.
    GameObject* Object() const;
    Component* AsComponent() const;
};

// A ref of the scenario language, parsed and checked against the described
// types once, when the script is read:
//   Type, Type#k, tag:NAME (the first shown object with that tag),
//   name:NAME (the first live object of that name), then .field, [i],
//   :Type, :Type#k (the k-th on the object and below it) and /k (the k-th
//   child) steps.
class ScriptRef {
public:
    // Throws ScriptError for text that cannot parse or names an unknown type
    // or field.
    static ScriptRef Parse(const std::string& text);

    // The live thing named now, or nullopt with what was missing in `why`.
    std::optional<RefTarget> Resolve(Engine& engine, std::string& why) const;

    const std::string& text() const { return text_; }
    // True when the ref ends in a field or a list entry: a place that holds a
    // value (which may be a reference to an object or a component).
    bool namesValue() const { return namesValue_; }
    // The component type the ref names, when it names a component.
    const TypeInfo* componentType() const { return componentType_; }

private:
    struct Step {
        enum Kind { Field, Index, ComponentOf, Child } kind;
        std::string name;
        size_t index = 0;
        // :Type#k counts the components of the object and its children.
        bool counted = false;
        const TypeInfo* type = nullptr;
    };

    bool Walk(RefTarget& at, const Step& step, std::string& why) const;
    bool Head(Engine& engine, RefTarget& at, std::string& why) const;

    std::string text_;
    const TypeInfo* type_ = nullptr;
    int ordinal_ = -1;
    std::string tag_;
    std::string name_;
    const FieldInfo* static_ = nullptr;
    std::vector<Step> steps_;
    bool namesValue_ = false;
    const TypeInfo* componentType_ = nullptr;
};

}  // namespace brenko
