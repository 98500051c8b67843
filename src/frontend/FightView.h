#pragma once

#include <functional>
#include <optional>

#include <SDL.h>

#include "platform/engine/maths/Math.h"

namespace brenko {

class Engine;
class Painter;

// Who shoots in a fight, over the world: each enemy's shot for a moment
// after it (a flash where it stands, a tracer to where Brenko stood), a
// shot that hurt him from off the screen as a red mark on the screen's
// edge towards the shooter, and Brenko's hit as a cross on the enemy he hit.
class FightView {
public:
    // Where a point of the world shows on the screen, if in front of the
    // view; `ahead` is the view's forward on the ground, for points behind.
    using ToScreen = std::function<std::optional<SDL_FPoint>(Vec3)>;

    static constexpr double kFlashSeconds = 0.15;
    static constexpr double kHurtFromOffScreenSeconds = 0.8;

    static void Draw(Painter& painter, const Engine& engine, const ToScreen& toScreen, Vec3 ahead);

private:
    static void DrawShots(Painter& painter, const Engine& engine, const ToScreen& toScreen, Vec3 ahead);
    static void DrawHit(Painter& painter, const Engine& engine, const ToScreen& toScreen);
    static void MarkEdge(Painter& painter, SDL_FPoint towards);
};

}  // namespace brenko
