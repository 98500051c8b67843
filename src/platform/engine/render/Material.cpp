/*
 * Keeps textures by property name. Reading returns a copy and never adds an entry for an unset
 * property.
 */
#include "platform/engine/render/Material.h"

namespace brenko {

Texture Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Texture{} : it->second;
}

void Material::SetTexture(const std::string& property, const Texture& texture) { textures_[property] = texture; }

}  // namespace brenko
