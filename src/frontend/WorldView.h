#pragma once

#include <vector>

#include "frontend/WorldCamera.h"

namespace brenko {

class Engine;
class GameObject;
class MapLook;
class Painter;

// The world drawn from above: the ground, roads and districts with their
// buildings, the mission trigger volumes (faint), the minimap route, and
// every shown vehicle, character, pedestrian, obstacle, ball and guide
// arrow, each drawn as the map's looks say.
class WorldView {
public:
    explicit WorldView(const MapLook& look) : look_(look) {}

    // Markers for what lies outside `free` (the screen that no banner or
    // button covers) go on its edge. Without `vehicles`, no vehicle is drawn
    // (a storyboard shows cars of its own). Returns the figure drawn as the
    // player on foot, if any.
    const GameObject* Draw(Painter& painter, const Engine& engine, const WorldCamera& camera, const SDL_FRect& free,
                           bool vehicles = true) const;

    // A character with a name of its own ("Tormel"), not one of a numbered
    // crowd ("Enemy0_2").
    static bool IsNamed(const GameObject& figure);
    // What the minimap routes lead to, while it is there, and where.
    static std::vector<const GameObject*> DestinationObjects(const Engine& engine);
    static std::vector<Vec3> Destinations(const Engine& engine);
    // A trigger volume is the mission's next point when a route leads into
    // it (or to within a few metres of it).
    static bool IsNext(const GameObject& trigger, const std::vector<Vec3>& destinations);
    // A destination that one of these trigger volumes marks already.
    static bool MarkedByTrigger(Vec3 end, const std::vector<const GameObject*>& triggers);

private:
    void DrawShowroom(Painter& painter, const WorldCamera& camera) const;
    void DrawStreets(Painter& painter, const WorldCamera& camera) const;
    static void DrawGroundMarks(Painter& painter, const WorldCamera& camera);
    void DrawDistrict(Painter& painter, const WorldCamera& camera, const GameObject& district,
                      SDL_FPoint size) const;
    void DrawRoutes(Painter& painter, const Engine& engine, const WorldCamera& camera) const;
    static void PointOffScreen(Painter& painter, const WorldCamera& camera, Vec3 destination, const SDL_FRect& free);

    const MapLook& look_;
};

}  // namespace brenko
