#pragma once

#include <string>

#include "frontend/StagedCar.h"
#include "frontend/WorldCamera.h"

namespace brenko {

class GameObject;
class MapLook;
class Painter;

// How each kind of world object looks from above. Sizes come from the
// object's collider where it has one.
class WorldSprites {
public:
    WorldSprites() = delete;

    // An oriented body in its colour, windscreen at the front, wheels at the
    // corners (coloured by the rim shown), the spoiler and plate when shown.
    // The car the player drives stands in a light ring.
    // Its paint as `paints` names it, when given.
    static void Vehicle(Painter& painter, const WorldCamera& camera, const GameObject& car, bool driven = false,
                        const MapLook* paints = nullptr);
    // A storyboard's own car, a wreck as it says, with its lamp post.
    static void Staged(Painter& painter, const WorldCamera& camera, const StagedCar& car);
    // A figure seen from above, lying along its heading when knocked down; a
    // named one carries its name.
    // A named one is labelled `label`, or its own name without one.
    static void Figure(Painter& painter, const WorldCamera& camera, const GameObject& figure, bool enemy,
                       bool player, bool down, bool named = false, const std::string& label = "");
    // The same figure standing at `position`, facing `forward` (on the ground).
    static void FigureAt(Painter& painter, const WorldCamera& camera, Vec3 position, Vec3 forward,
                         const std::string& name, bool enemy, bool player, bool down, bool named);
    // Standing, or lying when knocked over; a traffic light shows its lamps.
    static void Obstacle(Painter& painter, const WorldCamera& camera, const GameObject& obstacle, bool light,
                         bool knocked);
    static void Ball(Painter& painter, const WorldCamera& camera, const GameObject& ball);
    // A building's roof over its footprint, lighter the taller it stands,
    // with its shadow.
    static void Building(Painter& painter, const WorldCamera& camera, const GameObject& building);
    // A trigger volume, faint, so that the player can find the mission point;
    // the mission's next one (where the minimap route leads) bright, with a
    // beacon.
    static void Trigger(Painter& painter, const WorldCamera& camera, const GameObject& trigger, bool next = false);
    // The water where the city ends, with its sea wall.
    static void Water(Painter& painter, const WorldCamera& camera, const GameObject& water);
    // A trap (a volume that fails the mission): red, crossed out, never
    // like a goal.
    static void Trap(Painter& painter, const WorldCamera& camera, const GameObject& trap);
    // Rings round where the minimap route leads, when that is no trigger
    // volume (the car's door, an enemy, the fleeing car).
    static void Beacon(Painter& painter, const WorldCamera& camera, Vec3 at);
    static void Gate(Painter& painter, const WorldCamera& camera, const GameObject& gate, bool open);
    static void Arrow(Painter& painter, const WorldCamera& camera, const GameObject& arrow);
};

}  // namespace brenko
