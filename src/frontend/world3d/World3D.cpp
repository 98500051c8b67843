/*
 * Draws a frame of the 3D world and lays name tags over it. The order in Draw is fixed: Collect
 * finds the frame's objects, the chase camera is placed with the buildings found, Build fills the
 * batch with what that camera sees, and the renderer's picture goes to the painter. The camera
 * stays in camera_, through which the tags are projected.
 */
#include "frontend/world3d/World3D.h"

#include <algorithm>

#include "frontend/Layout.h"
#include "frontend/Painter.h"
#include "frontend/ViewSettings.h"
#include "frontend/WorldCamera.h"
#include "platform/engine/runtime/Engine.h"

namespace brenko {

namespace {
// Names further off than this would be clutter.
constexpr float kNameTagMetres = 45;
}  // namespace

World3D::World3D(const MapLook& look) : models_(look) {}

void World3D::Draw(Painter& painter, const Engine& engine, const WorldCamera& view, std::optional<CutSceneShot> cutScene,
                   const std::vector<WorldModels::StandIn>& standIns, const std::vector<StagedCar>& cars,
                   const ViewSettings& settings) {
    Quality3D quality = Quality3D::ForLevel(engine.device.qualityLevel);
    SDL_Point size = painter.Size();
    // Rendered at a fraction of the window, at least one pixel a side: 1280 by 720 at a
    // renderScale of 0.5 becomes 640 by 360.
    SDL_Point drawn{std::max(1, int(float(size.x) * quality.renderScale)),
                    std::max(1, int(float(size.y) * quality.renderScale))};
    models_.Collect(engine);
    camera_ = chase_.Follow(engine, view, cutScene, settings.zoom, models_.buildings());
    // Set before Build, which sizes the ground by it.
    camera_.farMetres = quality.drawMetres;
    std::optional<Vec3> showroom = view.showroom && !cutScene ? std::optional<Vec3>(view.centre) : std::nullopt;
    models_.Build(engine, camera_, float(size.x) / float(size.y), standIns, cars, showroom, batch_);
    painter.Clip(nullptr);
    painter.Picture(renderer_.Draw(batch_, camera_, drawn, quality.shadows), drawn);
    for (const WorldModels::NameTag& tag : models_.nameTags()) DrawNameTag(painter, tag.name, tag.overHead);
    for (const WorldModels::StandIn& s : standIns) DrawNameTag(painter, s.name, s.at + Vec3{0, 2.2f, 0});
}

void World3D::DrawNameTag(Painter& painter, const std::string& name, Vec3 overHead) const {
    SDL_Point size = painter.Size();
    std::optional<SDL_FPoint> at = camera_.ToScreen(overHead, size);
    if (!at || (overHead - camera_.eye).Length() > kNameTagMetres) return;
    float s = Layout::Scale(size), w = 200 * s, h = 26 * s;
    // The tag is centred over the projected point with its lower edge on it; the dark copy one
    // pixel off is its shadow.
    SDL_FRect box{at->x - w / 2, at->y - h, w, h};
    painter.Text(name, {box.x + 1, box.y + 1, w, h}, {0, 0, 0, 200}, int(18 * s));
    painter.Text(name, box, {255, 235, 200}, int(18 * s));
}

}  // namespace brenko
