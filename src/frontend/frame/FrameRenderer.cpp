/*
 * Composes a whole frame by choosing a camera, drawing the world through it and stacking
 * everything else on top. Draw picks between the 3D view, the map from above and a plain backdrop,
 * then adds either the cut-scene or the fight's marks and the HUD, and after that the UI, the ads
 * and the notice strips. The order of the calls is the order of the layers, so moving one changes
 * what covers what. The placed UI elements go back to the caller, and the HUD keeps its controls
 * for the pointer.
 */
#include "frontend/frame/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/FightView.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/Painter.h"
#include "frontend/world3d/World3D.h"
#include "platform/ads_sdk/SimulatedAdsSdk.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"

namespace brenko {

// The renderer and its world view keep references to `look`, so it must outlive them. Until Use3D
// is called the world is drawn from above.
FrameRenderer::FrameRenderer(const Layout& layout, const MapLook& look, const Storyboards& boards)
    : look_(look), screen_(layout), world_(look), hud_(layout, look), cutScenes_(layout, boards), ui_(layout) {}

std::vector<PlacedElement> FrameRenderer::Draw(Painter& painter, const Engine& engine, const SimulatedAdsSdk* ads,
                                               const GameObject* focused, const ViewSettings& view) const {
    SDL_Point window = painter.Size();
    std::optional<WorldCamera> camera = WorldCamera::Of(engine, look_, window, view.zoom);
    const CutScene* playing = CutSceneView::Playing(engine);
    // A cut-scene is seen where it happens, from close by.
    if (std::optional<Vec3> place = playing ? cutScenes_.Place(engine, *playing) : std::nullopt) {
        // Replaces whatever camera was found, so a cut-scene with a place is shown even when the
        // engine gives no camera. One without a place keeps the ordinary camera, or the backdrop.
        camera = WorldCamera{};
        camera->window = window;
        camera->centre = *place;
        camera->pixelsPerMetre = look_.cutSceneZoom * Layout::Scale(window);
    }
    const GameObject* walker = nullptr;
    bool in3D = camera && world3d_ && !view.top();
    // The 3D view does not return the player's figure as the map does, so it is looked up
    // separately for the HUD. On the map, the world's own vehicles are left out when the
    // storyboard brings cars.
    if (in3D) Draw3D(painter, engine, *camera, playing, view), walker = WorldCamera::Walker(engine);
    else if (camera) walker = world_.Draw(painter, engine, *camera, hud_.FreeArea(window), !StagesCars(engine, playing));
    else DrawBackdrop(painter);
    // The storyboard gets the camera only on the map; in 3D its figures and cars have already gone
    // in through Draw3D, and it gets null.
    if (playing) cutScenes_.Draw(painter, engine, *playing, camera && !in3D ? &*camera : nullptr);
    else if (camera) DrawFight(painter, engine, *camera, in3D);
    // Placed before the HUD is drawn, though drawn after it, because the HUD must know whether a
    // panel is up.
    std::vector<PlacedElement> placed = screen_.Place(engine, window);
    // A panel over play (a popup, the pause or result panels) has the
    // player's attention: the HUD steps back to the coin balance meanwhile.
    bool panelUp = std::any_of(placed.begin(), placed.end(),
                               [](const PlacedElement& e) { return e.style != Layout::Style::Plain; });
    if (!playing) hud_.Draw(painter, engine, view, camera ? &*camera : nullptr, walker, panelUp);
    else hud_.Clear();
    ui_.Draw(painter, placed, window, focused);
    hud_.DrawViewSwitch(painter, engine, view);
    if (ads) ads_.Draw(painter, *ads);
    DrawStoreWarning(painter, engine);
    DrawOpenedAddress(painter, engine);
    return placed;
}

void FrameRenderer::Draw3D(Painter& painter, const Engine& engine, const WorldCamera& camera, const CutScene* playing,
                           const ViewSettings& view) const {
    std::optional<CutSceneShot> shot;
    // Relies on CameraAt having a value whenever Place has one. Without a place the shot stays
    // empty and the 3D view gets only the ordinary camera.
    if (std::optional<Vec3> place = playing ? cutScenes_.Place(engine, *playing) : std::nullopt)
        shot = CutSceneShot{*place, *cutScenes_.CameraAt(engine, *playing)};
    std::vector<WorldModels::StandIn> standIns;
    std::vector<StagedCar> cars;
    if (playing) {
        for (const CutSceneView::Standing& c : cutScenes_.Cast(engine, *playing))
            standIns.push_back({c.name, c.at, c.forward, c.enemy, c.player});
        cars = cutScenes_.Cars(engine, *playing);
    }
    world3d_->Draw(painter, engine, camera, shot, standIns, cars, view);
}

bool FrameRenderer::StagesCars(const Engine& engine, const CutScene* playing) const {
    // No cut-scene means no staged cars, so a null `playing` is fine here.
    return playing && !cutScenes_.Cars(engine, *playing).empty();
}

// The fight's marks over the world, in whichever view shows it.
void FrameRenderer::DrawFight(Painter& painter, const Engine& engine, const WorldCamera& camera, bool in3D) const {
    SDL_Point size = painter.Size();
    if (in3D) {
        const Camera3D& eye = world3d_->camera();
        // Only the direction over the ground counts: looking along (3, -5, 4) gives a length of 5
        // and (0.6, 0, 0.8). The minimum length avoids dividing by zero when the camera looks
        // straight down.
        Vec3 ahead = eye.target - eye.eye;
        float length = std::max(std::hypot(ahead.x, ahead.z), 1e-3f);
        // A figure is marked at its chest.
        FightView::Draw(painter, engine, [&](Vec3 at) { return eye.ToScreen(at + Vec3{0, 1.2f, 0}, size); },
                        {ahead.x / length, 0, ahead.z / length});
        return;
    }
    // The map has a screen point for any place, but is wrapped in an optional to fit the same call
    // as the 3D view. Ahead is always +z, which is up on the map.
    FightView::Draw(painter, engine, [&](Vec3 at) { return std::optional<SDL_FPoint>(camera.ToScreen(at)); },
                    {0, 0, 1});
}

// A phone opens a link in its browser; the window says which address the
// game opened, for a few seconds after it did (a picture taken later shows
// no strip).
void FrameRenderer::DrawOpenedAddress(Painter& painter, const Engine& engine) const {
    const std::vector<std::string>& opened = engine.device.openedUrls;
    double since = engine.time.realtimeSinceStartup - engine.device.lastUrlOpenedAt;
    // Only the newest address is shown, and the emptiness test also guards the back() below.
    if (opened.empty() || since > kAddressSeconds) return;
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size), w = 900 * s, h = 44 * s;
    // Sits above the store warning so that both can show at once: at scale 1 this strip ends 140
    // above the window's bottom, and the warning starts 116 above it.
    SDL_FRect strip{(float(size.x) - w) / 2, float(size.y) - h - 140 * s, w, h};
    painter.Fill(strip, {20, 30, 50, 235});
    painter.Outline(strip, kGold, std::max(1.0f, 2 * s));
    painter.Text("Opened in the browser: " + opened.back(), {strip.x + 12 * s, strip.y, strip.w - 24 * s, strip.h},
                 {255, 255, 255}, int(20 * s));
}

// While the store cannot keep what the player does (a full disk, a
// read-only file, no store at all), the player is told so.
void FrameRenderer::DrawStoreWarning(Painter& painter, const Engine& engine) const {
    if (engine.settings().Saved()) return;
    SDL_Point size = painter.Size();
    float s = Layout::Scale(size), w = 360 * s, h = 36 * s;
    SDL_FRect strip{(float(size.x) - w) / 2, float(size.y) - h - 80 * s, w, h};
    painter.Fill(strip, {150, 30, 30, 220});
    painter.Text("Progress not saved", strip, {255, 255, 255}, int(20 * s));
}

void FrameRenderer::DrawBackdrop(Painter& painter) const {
    SDL_Point size = painter.Size();
    const int bands = 12;
    for (int i = 0; i < bands; ++i) {
        float y = float(size.y) * float(i) / bands;
        // Runs from (18, 26, 52) at the top to (40, 59, 107) in the last band, so no channel
        // overflows its byte. More bands would need smaller steps.
        painter.Fill({0, y, float(size.x), float(size.y) / bands + 1},
                     {uint8_t(18 + i * 2), uint8_t(26 + i * 3), uint8_t(52 + i * 5)});
    }
}

}  // namespace brenko
