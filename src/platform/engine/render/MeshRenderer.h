#pragma once

#include <memory>

#include "platform/engine/core/Described.h"
#include "platform/engine/render/Material.h"

namespace brenko {

// Draws its object's shape with a material that other renderers may share.
class MeshRenderer : public Described<MeshRenderer> {
public:
    std::shared_ptr<Material> sharedMaterial;

    static const TypeInfo& describe();
};

}  // namespace brenko
