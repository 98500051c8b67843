#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/reflection/Value.h"

namespace brenko {

class Component;
class Engine;
class GameObject;

// Reads what the front end draws through the engine's type descriptions, by
// the names the game's code gives types and fields, so that components the
// front end was not built with ("Traffic", "ObjectDestroyer") still draw.
class Inspect {
public:
    Inspect() = delete;

    // The first component on the object described as `typeName` or a type
    // built on it; none when no such type is registered.
    static Component* Find(const GameObject& object, const std::string& typeName);
    static bool Has(const GameObject& object, const std::string& typeName) { return Find(object, typeName); }
    static std::vector<Component*> All(const Engine& engine, const std::string& typeName);

    static std::optional<Value> Field(Component* component, const std::string& field);
    // A reference field as the object it names, or none.
    static GameObject* ObjectField(Component* component, const std::string& field);
    static std::optional<double> NumberField(Component* component, const std::string& field);
    static std::optional<bool> BoolField(Component* component, const std::string& field);
    // Enabled for a behaviour, true for a plain component.
    static bool Enabled(const Component* component);
};

}  // namespace brenko
