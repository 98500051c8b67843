#pragma once

#include <memory>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/render/Texture.h"

namespace brenko {

class GameObject;
class Material;
class TypeInfo;

// One vehicle's customization options in the garage: per kind of part the
// options on the display vehicle, their lock markers, highlights and
// prices, and the panel that lists them. Within one kind the lists are
// indexed alike by the option number.
struct CarCustomization {
    Ref<GameObject> texturePanel;
    Ref<GameObject> rimPanel;
    Ref<GameObject> spoilerPanel;
    Ref<GameObject> noPlatePanel;
    std::vector<Texture> textures;
    // The display vehicle's body: its main and emission textures are the
    // chosen option's.
    std::shared_ptr<Material> bodyMaterial;
    std::vector<Ref<GameObject>> textureLockedImages;
    std::vector<Ref<GameObject>> textureSelectedImages;
    std::vector<int> texturePrices;
    std::vector<Ref<GameObject>> rims;
    std::vector<Ref<GameObject>> rimLockedImages;
    std::vector<Ref<GameObject>> rimSelectedImages;
    std::vector<int> rimPrices;
    std::vector<Ref<GameObject>> spoilers;
    std::vector<Ref<GameObject>> spoilerLockedImages;
    std::vector<Ref<GameObject>> spoilerSelectedImages;
    std::vector<int> spoilerPrices;
    std::vector<Ref<GameObject>> plates;
    std::vector<Ref<GameObject>> plateLockedImages;
    std::vector<Ref<GameObject>> plateSelectedImages;
    std::vector<int> platePrices;

    static const TypeInfo& describe();
};

}  // namespace brenko
