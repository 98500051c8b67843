/*
 * Redirects a copied object's stored references, walking its type and base types; static fields
 * are skipped.
 */
#include "platform/engine/core/Describe.h"

namespace brenko {

void RemapFields(const TypeInfo& type, void* self, const RefMap& map) {
    for (const TypeInfo* t = &type; t; t = t->base)
        for (const FieldInfo& f : t->fields)
            if (f.place && !f.isStatic) f.type->Remap(f.place(self), map);
}

}  // namespace brenko

