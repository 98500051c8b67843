/*
 * Holds one palette for the drawing code to share, so that an object keeps its colour from one
 * view to another, and chooses a figure's colour from its role.
 */
#pragma once

#include "frontend/Colour.h"

namespace brenko {

// The colours that tell the world's objects apart, from above and in 3D
// alike.
inline constexpr Colour kPlayerColour{40, 120, 255};
inline constexpr Colour kEnemyColour{210, 40, 40};
inline constexpr Colour kPedestrianColour{240, 200, 60};
inline constexpr Colour kSkinColour{230, 190, 160};
inline constexpr Colour kObstacleColour{235, 130, 30};
inline constexpr Colour kKnockedColour{110, 85, 60};
inline constexpr Colour kTyreColour{25, 25, 25};
inline constexpr Colour kHeadlightColour{255, 250, 200};
inline constexpr Colour kTailLightColour{220, 30, 30};
inline constexpr Colour kWindscreenColour{30, 45, 70};
inline constexpr Colour kWingColour{20, 20, 20};
inline constexpr Colour kLampPostColour{95, 100, 108};
// Indexed by lamp: WorldSprites draws entry 0 towards the back of a traffic light and entry 2
// towards its front, so the order matters.
inline constexpr Colour kLampColours[3] = {{230, 50, 40}, {240, 190, 40}, {60, 210, 80}};
inline constexpr Colour kGroundColour{86, 120, 72};
inline constexpr Colour kRoadColour{70, 72, 78};
inline constexpr Colour kRoadLineColour{220, 210, 150};
inline constexpr Colour kPavementColour{150, 150, 140};
inline constexpr Colour kTriggerColour{255, 225, 55};
inline constexpr Colour kRouteColour{40, 200, 255};
inline constexpr Colour kArrowColour{60, 230, 90};

// The player flag is tested first, so a figure flagged as both player and enemy is still blue;
// with neither flag it is a pedestrian.
inline Colour FigureColour(bool enemy, bool player) {
    return player ? kPlayerColour : enemy ? kEnemyColour : kPedestrianColour;
}

}  // namespace brenko
