#pragma once

#include <string>
#include <vector>

#include "platform/engine/maths/Math.h"

namespace brenko {

class ContentEntry;

// The designer data of the city's traffic and street obstacles
// (content/gameplay.json: "trafficModels", "carPaths", "obstacles",
// "drivers").
struct CityTrafficContent {
    // A traffic vehicle the player can take over, placed `distance` metres
    // along its path.
    struct Takeable {
        std::string name;
        float distance = 0;
    };
    struct Path {
        std::string name;
        std::vector<Vec3> waypoints;
        bool loop = true;
        float spawnDensity = 0;
        int maxCars = 0;
        float cruiseSpeed = 0;
        std::vector<Takeable> takeable;
    };
    struct Obstacle {
        std::string name;
        Vec3 position;
        float yaw = 0;
        bool trafficLight = false;
    };

    // The look of each car the paths spawn.
    std::vector<std::string> models;
    std::vector<Path> paths;
    std::vector<Obstacle> obstacles;
    // Where, on every car, the driver's hands hold the wheel and the
    // passenger's left hand rests.
    Vec3 leftHand, rightHand, passengerHand;

    // Throws ContentError naming the entry when the data is unusable.
    static CityTrafficContent Read(const ContentEntry& play);
};

}  // namespace brenko
