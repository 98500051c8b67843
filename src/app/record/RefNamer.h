#pragma once

#include <optional>
#include <string>

namespace brenko {

class Engine;
class GameObject;
class TypeInfo;

// Names a live object in the script language so that the ref finds that
// object again now: `name:NAME` when it is the first live object of its
// name, else a path of children (`/k`) from the nearest such ancestor, else
// its component of `kind` by count (`Button#3`).
class RefNamer {
public:
    explicit RefNamer(Engine& engine) : engine_(engine) {}

    // Empty when no form names it (it is not live).
    std::string Name(const GameObject& object, const TypeInfo& kind) const;

private:
    std::optional<std::string> ByName(const GameObject& object) const;
    std::optional<std::string> ByPath(const GameObject& object) const;
    std::optional<std::string> ByCount(const GameObject& object, const TypeInfo& kind) const;
    // Whether `text` parses and names `object` now.
    bool Finds(const std::string& text, const GameObject& object) const;

    Engine& engine_;
};

}  // namespace brenko
