#pragma once

#include <optional>

#include <SDL.h>

#include "platform/engine/maths/Math.h"

namespace brenko {

class Camera;
class Engine;
class GameObject;
class MapLook;

// The top-down view around the active camera's target: the driven car with
// the driving zoom, else what the camera names as its "target" (the
// walking character the on-foot camera follows, or what an orbit camera
// circles), or the walking player, with the walking zoom. Where nobody
// walks and an orbit camera looks at something (the garage), the view is the
// showroom round it, close up, turned so that the way the camera looks is up
// on screen (a drag that turns the camera turns the display vehicle).
// Elsewhere north (+z) is up on screen.
struct WorldCamera {
    Vec3 centre;
    float pixelsPerMetre = 1;
    bool driving = false;
    SDL_Point window{0, 0};
    bool showroom = false;
    // The view's turn: the ground direction that is up on screen.
    float upX = 0, upZ = 1;
    // Where the view's window sits on the screen (a minimap's corner).
    SDL_FPoint origin{0, 0};
    // What the view follows: the driven car, the walker, what an orbit
    // camera circles; none when the view is the camera's own place.
    const GameObject* subject = nullptr;

    // None when no camera is on (the menu and start-up scenes).
    // `zoom` scales the map's zoom for the driving and walking views.
    static std::optional<WorldCamera> Of(const Engine& engine, const MapLook& look, SDL_Point window, float zoom = 1);
    // The camera the player sees through: the last one switched on.
    static const Camera* ActiveCamera(const Engine& engine);
    // The player walking under the active camera, which follows him on
    // foot; none while driving, in a showroom or with the player off stage.
    static const GameObject* Walker(const Engine& engine);
    // Up on screen is the ground direction `heading` (its x and z).
    void TurnTo(Vec3 heading);

    SDL_FPoint ToScreen(Vec3 world) const {
        float dx = world.x - centre.x, dz = world.z - centre.z;
        float across = dx * upZ - dz * upX, along = dx * upX + dz * upZ;
        return {origin.x + float(window.x) / 2 + across * pixelsPerMetre,
                origin.y + float(window.y) / 2 - along * pixelsPerMetre};
    }
    // Whether a disc of `radius` metres around `world` can be on screen.
    bool Sees(Vec3 world, float radius) const {
        SDL_FPoint p = ToScreen(world);
        float r = radius * pixelsPerMetre;
        return p.x + r >= origin.x && p.y + r >= origin.y && p.x - r <= origin.x + float(window.x) &&
               p.y - r <= origin.y + float(window.y);
    }
};

}  // namespace brenko
