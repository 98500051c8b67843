/*
 * Describes Texture once, on the first call, as a record with one field.
 */
#include "platform/engine/Texture.h"

#include "platform/engine/Describe.h"

namespace brenko {

const TypeInfo& Texture::describe() {
    static const TypeInfo info = TypeBuilder<Texture>("Texture").Field("name", &Texture::name).Build();
    return info;
}

}  // namespace brenko
