#pragma once

#include <string>
#include <vector>

#include "mission/MissionGuide.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class ContentEntry;

// The designer data of what the player is led to (content/gameplay.json):
// "guide", each mission's stages in order as MissionGuide reads them, the
// spare variant's apart, and the words for getting in the car; "chases",
// the cars that flee along a route of the streets once shown.
struct GuideContent {
    struct Chase {
        std::string car;    // "EnemyCar" or "EnemyCar2"
        std::string paint;  // the body's texture, by which it is drawn
        float cruiseKmh = 0, cornerKmh = 0, keepAhead = 0, waitFor = 0;
        std::vector<Vec3> route;
    };

    std::string getIn;
    std::vector<std::vector<MissionGuide::Step>> missions;
    std::vector<MissionGuide::Step> spare;
    std::vector<Chase> chases;

    // `places` are what a step may lead to in each mission (its trigger
    // volumes), `sparePlaces` the spare variant's, `named` the named
    // enemies. Throws ContentError naming the entry when unusable.
    static GuideContent Read(const ContentEntry& play, const std::vector<std::vector<std::string>>& places,
                             const std::vector<std::string>& sparePlaces, const std::vector<std::string>& named);
};

}  // namespace brenko
