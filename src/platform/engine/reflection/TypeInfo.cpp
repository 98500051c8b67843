/*
 * Finds described types, fields and operations by name, and reads or writes one value through a
 * Slot. Searches start at the type itself and climb its bases, so the nearest declaration hides
 * one of the same name further up.
 */
#include "platform/engine/reflection/TypeInfo.h"

namespace brenko {

Value Slot::Get() const {
    if (place) return type->Get(place);
    // A slot with no place must have `computed` set, with a getter.
    return computed->get(self);
}

bool Slot::Set(const Value& value, std::string& error) const {
    if (place) return type->Set(place, value, error);
    if (!computed || !computed->set) {
        error = "is read-only";
        return false;
    }
    return computed->set(self, value, error);
}

bool TypeInfo::Is(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

std::pair<const FieldInfo*, const TypeInfo*> TypeInfo::FindField(const std::string& field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.name == field) return {&f, t};
    return {nullptr, nullptr};
}

std::pair<const OpInfo*, const TypeInfo*> TypeInfo::FindOp(const std::string& op) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const OpInfo& o : t->ops)
            if (o.name == op) return {&o, t};
    return {nullptr, nullptr};
}

bool TypeInfo::AcceptsAnyField() const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->dynamicField) return true;
    return false;
}

namespace {
std::map<std::string, const TypeInfo*>& Types() {
    // Made on first use, so types can be added even during static initialisation.
    static std::map<std::string, const TypeInfo*> types;
    return types;
}
}  // namespace

// A later type of the same name replaces the earlier one. Only the address is kept, so the type
// must outlive its use here.
void TypeRegistry::Add(const TypeInfo& type) { Types()[type.name] = &type; }

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

const std::map<std::string, const TypeInfo*>& TypeRegistry::All() { return Types(); }

}  // namespace brenko
