#include "platform/engine/render/MeshRenderer.h"

namespace brenko {

namespace {
std::string TextureName(const MeshRenderer& renderer, const std::string& property) {
    return renderer.sharedMaterial ? renderer.sharedMaterial->GetTexture(property).name : std::string();
}
}  // namespace

// What scripts check: the names of the textures it draws with now.
const TypeInfo& MeshRenderer::describe() {
    static const TypeInfo info = TypeBuilder<MeshRenderer>("MeshRenderer")
        .Field("sharedMaterial", &MeshRenderer::sharedMaterial)
        .Computed("mainTexture", [](MeshRenderer& r) { return TextureName(r, Material::kMainTexture); })
        .Computed("emissionMap", [](MeshRenderer& r) { return TextureName(r, "_EmissionMap"); })
        .Build();
    return info;
}

}  // namespace brenko
