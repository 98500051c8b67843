#include "frontend/VehicleParts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"

namespace brenko {

namespace {

// The option a part's name shows: "Rim2" and "CometRim2" are rim 2; -1 when
// the name is not the kind followed by a number ("Rims", a holder).
int PartOption(const std::string& name, const std::string& kind) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == name.size() || digits < kind.size()) return -1;
    if (name.compare(digits - kind.size(), kind.size(), kind) != 0) return -1;
    return std::stoi(name.substr(digits));
}

// Rims under a wheel ("Wheel1") go on that wheel; a rim shown on the body
// itself (a display vehicle's) is on all four.
void CollectParts(const GameObject& object, int wheel, VehicleParts& parts) {
    for (const GameObject* child : object.children()) {
        if (!child->activeInHierarchy()) continue;
        const std::string& name = child->name;
        if (int spoiler = PartOption(name, "Spoiler"); spoiler >= 0) parts.spoiler = spoiler;
        if (int plate = PartOption(name, "Plate"); plate >= 0) parts.plate = plate;
        int childWheel = PartOption(name, "Wheel");
        if (childWheel >= 0) childWheel %= 4;
        else childWheel = wheel;
        if (int rim = PartOption(name, "Rim"); rim >= 0) {
            if (wheel >= 0) parts.rim[wheel] = rim;
            else std::fill(std::begin(parts.rim), std::end(parts.rim), rim);
        }
        CollectParts(*child, childWheel, parts);
    }
}

// The body's colour: its material's main texture where it has one (the
// garage's body textures), else its name's.
Colour BodyColour(const GameObject& car) {
    auto textureOf = [](const GameObject& o) -> std::string {
        auto renderer = o.GetComponent<MeshRenderer>();
        return renderer && renderer->sharedMaterial ? renderer->sharedMaterial->mainTexture().name : "";
    };
    std::string texture = textureOf(car);
    for (const GameObject* child : car.children())
        if (texture.empty()) texture = textureOf(*child);
    return Colour::FromName(texture.empty() ? car.name : texture);
}

}  // namespace

VehicleParts VehicleParts::Of(const GameObject& car) {
    VehicleParts parts;
    CollectParts(car, -1, parts);
    parts.body = BodyColour(car);
    return parts;
}

Colour VehicleParts::RimColour(int option) {
    static const Colour kRims[] = {{190, 190, 200}, {230, 180, 40}, {220, 50, 50}, {40, 200, 220}};
    return kRims[option % 4];
}

}  // namespace brenko
