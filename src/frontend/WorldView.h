#pragma once

#include "frontend/WorldCamera.h"

namespace brenko {

class Engine;
class GameObject;
class MapLook;
class Painter;

// The world drawn from above: the ground, roads and districts with their
// buildings, the mission trigger volumes (faint), the minimap route, and
// every shown vehicle, character, pedestrian, obstacle, ball and guide
// arrow, told apart by their components.
class WorldView {
public:
    explicit WorldView(const MapLook& look) : look_(look) {}

    void Draw(Painter& painter, const Engine& engine, const WorldCamera& camera) const;

    // Each kind of shown object the view draws.
    enum class Kind { None, Building, Vehicle, Character, Pedestrian, Obstacle, Ball, Trigger, Arrow };
    static Kind KindOf(const GameObject& object);

private:
    void DrawShowroom(Painter& painter, const WorldCamera& camera) const;
    void DrawStreets(Painter& painter, const WorldCamera& camera) const;
    void DrawDistrict(Painter& painter, const WorldCamera& camera, const GameObject& district,
                      SDL_FPoint size) const;
    bool IsDistrict(const GameObject& object, SDL_FPoint& size) const;
    void DrawRoutes(Painter& painter, const Engine& engine, const WorldCamera& camera) const;
    static void PointOffScreen(Painter& painter, const WorldCamera& camera, Vec3 destination);

    const MapLook& look_;
};

}  // namespace brenko
