/*
 * Turns a MissingReference into a log line that names the field at fault. The exception carries
 * just the address of the Ref, so the search compares it with the addresses of described fields,
 * first in the dispatched component and then in the core's other components. Report logs the
 * resulting line and records it in the core's list.
 */
#include "platform/engine/core/ReferenceBoundary.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

namespace {

// The name of the described field of `c` that is the Ref at `ref` ("Gun",
// "Enemies[2]"), or empty.
std::string FieldHolding(Component& c, const void* ref) {
    // Goes from the component's own type up through its bases, as each TypeInfo is asked only for
    // its own fields; cast supplies the pointer that this level's field.place expects.
    for (const TypeInfo* type = &c.typeInfo(); type; type = type->base) {
        void* self = type->cast ? type->cast(&c) : nullptr;
        if (!self) continue;
        for (const FieldInfo& field : type->fields) {
            if (!field.place || field.isStatic) continue;
            void* place = field.place(self);
            // Compares where the Ref lies, not what it refers to, so an unset one is found too.
            if (field.type->Target() && place == ref) return field.name;
            const FieldType* element = field.type->Element();
            if (!element || !element->Target()) continue;
            // For a list, the elements' addresses are compared, and a match at i = 2 in Enemies
            // gives "Enemies[2]".
            for (size_t i = 0; i < field.type->Size(place); ++i)
                if (field.type->At(place, i) == ref) return field.name + "[" + std::to_string(i) + "]";
        }
    }
    return "";
}

std::string Named(const Component& c) {
    const GameObject* object = c.gameObject();
    return c.typeInfo().name + " on \"" + (object ? object->name : std::string("?")) + "\"";
}

}  // namespace

std::string ReferenceBoundary::Describe(const EngineCore& core, const Component* who, const MissingReference& missing,
                                        const std::string& dispatched) {
    // Appended straight to the field name, hence the leading space in one and the apostrophe in
    // the other.
    const char* state = missing.unset() ? " is not set" : "'s target is gone";
    // The dispatched component first: the field is most often its own.
    if (who)
        if (std::string field = FieldHolding(const_cast<Component&>(*who), missing.ref()); !field.empty())
            return Named(*who) + ": " + field + state;
    // The Ref may belong to another component that the callback reached into; the line then names
    // both the owner and the dispatched call.
    for (Component* c : core.components()) {
        if (!c || c == who) continue;
        if (std::string field = FieldHolding(*c, missing.ref()); !field.empty())
            return Named(*c) + ": " + field + state + " (used by " + dispatched + ")";
    }
    // No described field matched, as happens for a Ref held in a local variable, so the
    // exception's general text is used.
    return dispatched + ": " + missing.what();
}

void ReferenceBoundary::Report(const Component& who, const MissingReference& missing) {
    Report(who.core(), Describe(who.core(), &who, missing, Named(who)));
}

void ReferenceBoundary::Report(EngineCore& core, const std::string& what) {
    std::string line = "missing reference: " + what + ", frame " + std::to_string(core.time.frameCount) +
                       "; that call stopped, the game goes on";
    core.log.Error(line);
    core.CountMissingReference(line);
}

}  // namespace brenko
