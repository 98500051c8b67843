#pragma once

#include <optional>
#include <vector>

#include "frontend/world3d/ChaseCamera.h"
#include "frontend/world3d/WorldModels.h"
#include "frontend/world3d/WorldRenderer3D.h"

namespace brenko {

class Engine;
class MapLook;
class Painter;
struct ViewSettings;
struct WorldCamera;

// The world in 3D as the player sees it, drawn under the 2D overlay: the
// models of the frame through the chase camera, at the quality level's
// resolution, draw distance and shadows.
class World3D {
public:
    // Throws what WorldRenderer3D throws.
    explicit World3D(const MapLook& look);

    // `cutScene`: the playing cut-scene's place, characters and cars, if
    // any; the named enemies and the characters carry their names over
    // their heads.
    void Draw(Painter& painter, const Engine& engine, const WorldCamera& view, std::optional<CutSceneShot> cutScene,
              const std::vector<WorldModels::StandIn>& standIns, const std::vector<StagedCar>& cars,
              const ViewSettings& settings);
    // The camera of the last frame drawn.
    const Camera3D& camera() const { return camera_; }

private:
    void DrawNameTag(Painter& painter, const std::string& name, Vec3 overHead) const;

    WorldModels models_;
    ChaseCamera chase_;
    WorldRenderer3D renderer_;
    ModelBatch batch_;
    Camera3D camera_;
};

}  // namespace brenko
