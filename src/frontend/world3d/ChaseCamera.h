#pragma once

#include <optional>
#include <vector>

#include "frontend/world3d/Camera3D.h"

namespace brenko {

class Engine;
class GameObject;
struct WorldCamera;

// A cut-scene's camera: where it stands and the place it looks at.
struct CutSceneShot {
    Vec3 place, eye;
};

// The 3D view's camera, frame by frame: behind the driven car, over the
// shoulder of the player on foot (both smoothed, and pulled in rather than
// through a building), through the active camera itself where it looks at
// something without a player about (the garage's orbit), and over a
// cut-scene's place from a camera placed for it. The mouse wheel's zoom
// brings it closer or takes it further. It keeps only its own smoothing.
class ChaseCamera {
public:
    // `cutScene`: where the playing cut-scene happens, if one plays.
    // `buildings`: what the camera may not pass through.
    Camera3D Follow(const Engine& engine, const WorldCamera& view, std::optional<CutSceneShot> cutScene, float zoom,
                    const std::vector<const GameObject*>& buildings);

private:
    Camera3D Smoothed(Camera3D wanted, double now);

    std::optional<Camera3D> last_;
    double lastSeconds_ = 0;
};

}  // namespace brenko
