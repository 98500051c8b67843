/*
 * Describes a texture by its name alone, in a TypeInfo built once.
 */
#include "platform/engine/render/Texture.h"

#include "platform/engine/core/Describe.h"

namespace brenko {

const TypeInfo& Texture::describe() {
    static const TypeInfo info = TypeBuilder<Texture>("Texture").Field("name", &Texture::name).Build();
    return info;
}

}  // namespace brenko
