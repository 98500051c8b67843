/*
 * Draws the signs of a gunfight over the picture: muzzle flashes and tracers for enemy shots in
 * view, red wedges on the edge for hits from out of view, and a cross where Brenko's own hit
 * landed. Shots and hits are read from the engine's components on each frame and nothing is kept
 * here. The caller's projection puts world points on the screen, so these marks do not depend on
 * which view is drawn.
 */
#include "frontend/FightView.h"

#include <algorithm>
#include <cmath>

#include "frontend/Colour.h"
#include "frontend/Layout.h"
#include "frontend/Painter.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/HitMarker.h"

namespace brenko {

namespace {
const Colour kFlash{255, 220, 120};
const Colour kTracer{255, 240, 180, 220};
const Colour kHurt{230, 40, 30};

// The far edges are outside: in a picture 800 wide, x = 799 is on the screen and x = 800 is not.
bool OnScreen(SDL_FPoint p, SDL_Point size) { return p.x >= 0 && p.y >= 0 && p.x < size.x && p.y < size.y; }
}  // namespace

void FightView::Draw(Painter& painter, const Engine& engine, const ToScreen& toScreen, Vec3 ahead) {
    DrawShots(painter, engine, toScreen, ahead);
    DrawHit(painter, engine, toScreen);
}

void FightView::DrawShots(Painter& painter, const Engine& engine, const ToScreen& toScreen, Vec3 ahead) {
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size);
    SDL_FPoint middle{float(size.x) / 2, float(size.y) / 2};
    double now = engine.time.time;
    engine.ForEachLive<EnemyAI>([&](const EnemyAI& enemy) {
        const EnemyAI::Shot& shot = enemy.lastShot();
        double since = now - shot.at;
        // A shot time later than the clock is passed over, as is an enemy whose object is
        // inactive.
        if (since < 0 || !enemy.gameObject()->activeInHierarchy()) return;
        std::optional<SDL_FPoint> from = toScreen(shot.from);
        bool seen = from && OnScreen(*from, size);
        // The tracer needs only a projected end, which may lie off the screen; the flash is drawn
        // even without one.
        if (since <= kFlashSeconds && seen) {
            if (std::optional<SDL_FPoint> to = toScreen(shot.to)) painter.Line(*from, *to, kTracer, 3 * s);
            painter.Disc(*from, 14 * s, kFlash.WithAlpha(0.8f));
            painter.Disc(*from, 7 * s, {255, 255, 255});
        }
        // A wedge is only for a recent shot that hit from out of sight; a visible shooter needs
        // none.
        if (seen || !shot.hit || since > kHurtFromOffScreenSeconds) return;
        if (from) {
            MarkEdge(painter, {from->x - middle.x, from->y - middle.y});
            return;
        }
        // Behind the view: across and along the view's heading on the ground.
        Vec3 way = shot.from - shot.to;
        // With ahead (0, 0, 1) and a shooter straight behind, way (0, 0, -10), across is 0 and
        // along is -10, so MarkEdge gets y = 10 and puts the wedge at the bottom.
        float across = way.x * ahead.z - way.z * ahead.x, along = way.x * ahead.x + way.z * ahead.z;
        MarkEdge(painter, {-across, -along});
    });
}

// A red wedge on the screen's edge, pointing the way the shot came from.
void FightView::MarkEdge(Painter& painter, SDL_FPoint towards) {
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size), length = std::hypot(towards.x, towards.y);
    // Too short to give a direction, and dividing by it would blow up.
    if (length < 1e-3f) return;
    float ux = towards.x / length, uy = towards.y / length, margin = 40 * s;
    float cx = float(size.x) / 2, cy = float(size.y) / 2;
    // The nearer of the two edges limits the distance: at 1000 by 600, scale 1, pointing right,
    // the limits are 460 and 260000, so the wedge sits at x = 500 + 460 = 960. The floor of 1e-3
    // avoids dividing by zero.
    float t = std::min((cx - margin) / std::max(std::fabs(ux), 1e-3f), (cy - margin) / std::max(std::fabs(uy), 1e-3f));
    SDL_FPoint at{cx + ux * t, cy + uy * t};
    float r = 26 * s;
    SDL_FPoint tip{at.x + ux * r, at.y + uy * r};
    SDL_FPoint left{at.x - uy * r * 0.8f, at.y + ux * r * 0.8f}, right{at.x + uy * r * 0.8f, at.y - ux * r * 0.8f};
    painter.Quad({tip, right, at, left}, kHurt);
    painter.Disc(at, r * 0.45f, kHurt.Darker(0.7f));
}

// Brenko's hit marks the enemy he hit; the middle of the view when it has
// gone from sight.
void FightView::DrawHit(Painter& painter, const Engine& engine, const ToScreen& toScreen) {
    // With several markers showing, the last one listed wins.
    const HitMarker* shown = nullptr;
    for (const HitMarker* marker : engine.ComponentsOf<HitMarker>())
        if (marker->showing()) shown = marker;
    if (!shown) return;
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size), arm = 16 * s, thick = 4 * s;
    SDL_FPoint centre{float(size.x) / 2, float(size.y) / 2};
    // A target that is gone or does not project leaves the cross in the middle.
    if (const GameObject* hit = shown->target.get())
        if (std::optional<SDL_FPoint> at = toScreen(hit->transform.position())) centre = *at;
    for (float sign : {1.0f, -1.0f})
        for (float t = -arm; t <= arm; t += thick / 2) {
            // Discs half a thickness apart overlap into a stroke, one diagonal for each sign; the
            // larger black one gives the white an outline.
            painter.Disc({centre.x + t, centre.y + sign * t}, thick / 2 + s, {0, 0, 0});
            painter.Disc({centre.x + t, centre.y + sign * t}, thick / 2, {255, 255, 255});
        }
}

}  // namespace brenko
