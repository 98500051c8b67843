/*
 * Lists the reference fields left unset across a core's components. For each component it climbs
 * from its own type through the base types, finds each eligible field's address in the object, and
 * lets UnsetIn test the reference or the list elements there. Nothing is changed or thrown; an
 * empty result means none was found.
 */
#include "platform/engine/core/UnsetReferences.h"

#include "platform/engine/core/Component.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

namespace {

// The unset references among one field's: itself, or its list's elements.
void UnsetIn(const FieldInfo& field, void* place, const std::string& owner, std::vector<std::string>& out) {
    if (field.type->Target()) {
        if (field.type->None(place)) out.push_back(owner + field.name);
        return;
    }
    // Plain values and lists of plain values are passed over; an empty list of references reports
    // nothing.
    const FieldType* element = field.type->Element();
    if (!element || !element->Target()) return;
    for (size_t i = 0; i < field.type->Size(place); ++i)
        if (element->None(field.type->At(place, i))) out.push_back(owner + field.name + "[" + std::to_string(i) + "]");
}

}  // namespace

std::vector<std::string> UnsetReferences::In(const EngineCore& core) {
    std::vector<std::string> unset;
    for (Component* c : core.components()) {
        if (!c) continue;
        std::string owner = c->typeInfo().name + " on \"" + c->gameObject()->name + "\": ";
        for (const TypeInfo* type = &c->typeInfo(); type; type = type->base) {
            // Field places are worked out from the described type's own pointer, so each base
            // needs its own cast.
            void* self = type->cast ? type->cast(c) : nullptr;
            if (!self) continue;
            for (const FieldInfo& field : type->fields)
                if (field.place && !field.isStatic && !field.mayBeEmpty) UnsetIn(field, field.place(self), owner, unset);
        }
    }
    return unset;
}

}  // namespace brenko
