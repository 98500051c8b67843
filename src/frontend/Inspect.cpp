/*
 * Looks up components and their field values by name through the registered type descriptions.
 * Field does the reading, and the object, number and bool readers narrow its result to one kind.
 * An unknown type or field, a null component or a value of another kind comes back as null, empty
 * or nullopt.
 */
#include "frontend/Inspect.h"

#include "platform/engine/core/Behaviour.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/Values.h"
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

Component* Inspect::Find(const GameObject& object, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    for (auto& c : object.components())
        if (c->typeInfo().Is(*type)) return c.get();
    return nullptr;
}

std::vector<Component*> Inspect::All(const Engine& engine, const std::string& typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    return type ? engine.ComponentsOf(*type) : std::vector<Component*>{};
}

std::optional<Value> Inspect::Field(Component* component, const std::string& field) {
    if (!component) return std::nullopt;
    const TypeInfo& type = component->typeInfo();
    auto [info, declaring] = type.FindField(field);
    // A declared field wins over a run-time name; only when none is declared are the types asked,
    // from the component's own up through its bases.
    if (!info) {
        // Fields named at run time, such as an animator's parameters.
        for (const TypeInfo* t = &type; t; t = t->base)
            if (t->dynamicField)
                if (auto slot = t->dynamicField(t->cast(component), field)) return slot->Get();
        return std::nullopt;
    }
    // The accessors work on the type that declares the field, which may be a base of the
    // component's own, so the pointer is cast to that type first.
    void* self = declaring->cast ? declaring->cast(component) : component;
    if (info->place) return Slot{info->place(info->isStatic ? nullptr : self), info->type}.Get();
    if (info->get) return info->get(self);
    return std::nullopt;
}

GameObject* Inspect::ObjectField(Component* component, const std::string& field) {
    auto value = Field(component, field);
    GameObject* object = value ? ObjectOf(*value) : nullptr;
    return Alive(object) ? object : nullptr;
}

std::optional<double> Inspect::NumberField(Component* component, const std::string& field) {
    auto value = Field(component, field);
    if (!value) return std::nullopt;
    if (auto d = std::get_if<double>(&*value)) return *d;
    // A whole number widens, so an integer 3 reads as 3.0; a bool is not taken for a number.
    if (auto i = std::get_if<int64_t>(&*value)) return double(*i);
    return std::nullopt;
}

std::optional<bool> Inspect::BoolField(Component* component, const std::string& field) {
    auto value = Field(component, field);
    if (!value) return std::nullopt;
    if (auto b = std::get_if<bool>(&*value)) return *b;
    return std::nullopt;
}

bool Inspect::Enabled(const Component* component) {
    // The cast also gives null for a null component, which therefore counts as enabled.
    auto behaviour = dynamic_cast<const Behaviour*>(component);
    return !behaviour || behaviour->enabled();
}

}  // namespace brenko
