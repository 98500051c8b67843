#pragma once

#include <string>
#include <vector>

#include "platform/engine/maths/Math.h"

namespace brenko {

class Content;

// The designer data of the menu scene's garage (content/garage.json).
struct GarageContent {
    struct Vehicle {
        std::string name;
        int price = 0;
        // Its card in the garage: top speed (km/h), grip and armour (of
        // 5). The play scene's car drives by the first two.
        float topSpeed = 0;
        int grip = 0, armour = 0;

        // "Sparrow: top speed 160 km/h, grip 3/5, armour 2/5".
        std::string Card() const;
    };
    struct Option {
        std::string name;
        int price = 0;
    };
    // The options of each kind of part, the same for every vehicle; option
    // 0 of each is free. A body texture is named vehicle + "_" + option.
    struct Parts {
        std::vector<Option> textures, rims, spoilers, plates;
    };

    std::vector<Vehicle> vehicles;
    Parts parts;
    // Where the vehicle on show stands; the orbit camera circles it.
    Vec3 showcase;
    float orbitDistance = 10;
    // The camera pose of each garage panel: vehicle, body texture, rims,
    // spoiler, plate.
    std::vector<Pose> cameraPoses;

    static constexpr size_t kPanels = 5;

    // Throws ContentError naming the file and entry when the data is unusable.
    static GarageContent Load();
    static GarageContent Read(const Content& file);
};

}  // namespace brenko
