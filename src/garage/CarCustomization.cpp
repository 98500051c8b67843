/*
 * Describes the garage's customization record to the engine: each of its fields is registered
 * under a name, next to a pointer to the member that holds it. The description holds no vehicle's
 * values, so one serves every record.
 */
#include "garage/CarCustomization.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/render/Material.h"

namespace brenko {

const TypeInfo& CarCustomization::describe() {
    using C = CarCustomization;
    // Built on the first call and kept for the life of the program, so later calls return the same
    // object. The names are plain strings: renaming a member leaves its registered name as it was,
    // and a new member is not described until it gets a line here.
    static const TypeInfo info = TypeBuilder<C>("CarCustomization")
        .Field("texturePanel", &C::texturePanel)
        .Field("rimPanel", &C::rimPanel)
        .Field("spoilerPanel", &C::spoilerPanel)
        .Field("noPlatePanel", &C::noPlatePanel)
        .Field("textures", &C::textures)
        .Field("bodyMaterial", &C::bodyMaterial)
        .Field("textureLockedImages", &C::textureLockedImages)
        .Field("textureSelectedImages", &C::textureSelectedImages)
        .Field("texturePrices", &C::texturePrices)
        .Field("rims", &C::rims)
        .Field("rimLockedImages", &C::rimLockedImages)
        .Field("rimSelectedImages", &C::rimSelectedImages)
        .Field("rimPrices", &C::rimPrices)
        .Field("spoilers", &C::spoilers)
        .Field("spoilerLockedImages", &C::spoilerLockedImages)
        .Field("spoilerSelectedImages", &C::spoilerSelectedImages)
        .Field("spoilerPrices", &C::spoilerPrices)
        .Field("plates", &C::plates)
        .Field("plateLockedImages", &C::plateLockedImages)
        .Field("plateSelectedImages", &C::plateSelectedImages)
        .Field("platePrices", &C::platePrices)
        .Build();
    return info;
}

}  // namespace brenko
