/*
 * Finds a script ref for a live object by trial. Each candidate is parsed and resolved by the
 * script language itself and kept only if it leads back to the same object; Name returns the first
 * that does, or an empty string. A ref holds for the moment it was made, as objects created,
 * removed or renamed later can change what it finds.
 */
#include "app/record/RefNamer.h"

#include <algorithm>

#include "app/runner/ScriptError.h"
#include "app/runner/ScriptRef.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

std::string RefNamer::Name(const GameObject& object, const TypeInfo& kind) const {
    if (auto ref = ByName(object)) return *ref;
    if (auto ref = ByPath(object)) return *ref;
    return ByCount(object, kind).value_or("");
}

bool RefNamer::Finds(const std::string& text, const GameObject& object) const {
    try {
        std::string why;
        auto target = ScriptRef::Parse(text).Resolve(engine_, why);
        // Compares addresses, so a second object of the same name is turned down here.
        return target && target->Object() == &object;
    } catch (const ScriptError&) {
        return false;  // a name the language cannot spell
    }
}

std::optional<std::string> RefNamer::ByName(const GameObject& object) const {
    std::string ref = "name:" + object.name;
    return Finds(ref, object) ? std::optional(ref) : std::nullopt;
}

std::optional<std::string> RefNamer::ByPath(const GameObject& object) const {
    std::string path;
    // Climbs towards the root, adding each child position in front: for child 2 of child 0 of
    // Panel the path grows from `/2` to `/0/2`, giving `name:Panel/0/2`.
    for (const GameObject* at = &object; at->parent(); at = at->parent()) {
        const auto& siblings = at->parent()->children();
        auto k = std::find(siblings.begin(), siblings.end(), at) - siblings.begin();
        path = "/" + std::to_string(k) + path;
        if (auto head = ByName(*at->parent())) {
            std::string ref = *head + path;
            if (Finds(ref, object)) return ref;
        }
    }
    return std::nullopt;
}

std::optional<std::string> RefNamer::ByCount(const GameObject& object, const TypeInfo& kind) const {
    std::vector<Component*> live = engine_.ComponentsOf(kind);
    Component* own = object.GetComponent(kind);
    auto k = std::find(live.begin(), live.end(), own) - live.begin();
    if (!own || size_t(k) == live.size()) return std::nullopt;
    std::string ref = kind.name + "#" + std::to_string(k);
    return Finds(ref, object) ? std::optional(ref) : std::nullopt;
}

}  // namespace brenko
