#include "frontend/world3d/World3D.h"

#include <algorithm>

#include "frontend/Painter.h"
#include "frontend/ViewSettings.h"
#include "frontend/WorldCamera.h"
#include "platform/engine/core/Engine.h"

namespace brenko {

World3D::World3D(const MapLook& look) : models_(look) {}

void World3D::Draw(Painter& painter, const Engine& engine, const WorldCamera& view, std::optional<Vec3> cutScene,
                   const std::vector<WorldModels::StandIn>& standIns, const ViewSettings& settings) {
    Quality3D quality = Quality3D::ForLevel(engine.device.qualityLevel);
    SDL_Point size = painter.Size();
    SDL_Point drawn{std::max(1, int(float(size.x) * quality.renderScale)),
                    std::max(1, int(float(size.y) * quality.renderScale))};
    models_.Collect(engine);
    camera_ = chase_.Follow(engine, view, cutScene, settings.zoom, models_.buildings());
    camera_.farMetres = quality.drawMetres;
    models_.Build(engine, camera_, float(size.x) / float(size.y), standIns, batch_);
    painter.Clip(nullptr);
    painter.Picture(renderer_.Draw(batch_, camera_, drawn, quality.shadows), drawn);
}

}  // namespace brenko
