#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontend/StagedCar.h"
#include "platform/engine/maths/Math.h"
#include "platform/engine/core/Ref.h"

namespace brenko {

class CutScene;
class Engine;
class GameObject;
class Layout;
class Painter;
class Storyboards;
struct WorldCamera;

// A playing cut-scene as a storyboard: the world around the place where it
// happens with its characters standing there by name, letterbox bars, its
// lines as captions one after another over its length (the speaker's name
// first), and a bar with the time it has left. A cut-scene without a
// storyboard shows its name as its caption.
class CutSceneView {
public:
    CutSceneView(const Layout& layout, const Storyboards& boards) : layout_(layout), boards_(boards) {}

    // The cut-scene the window shows this frame (the last one switched on),
    // if any; none while the play goes on on foot around it (the spare
    // variant's end scene runs on at the docks while the bomber is fought).
    static const CutScene* Playing(const Engine& engine);
    // Where the cut-scene's storyboard happens, if it has one whose place
    // is in the scene.
    std::optional<Vec3> Place(const Engine& engine, const CutScene& scene) const;
    // Where the 3D view's camera stands to see it, if it has a place.
    std::optional<Vec3> CameraAt(const Engine& engine, const CutScene& scene) const;
    // A character of the storyboard where it stands, facing the group's middle.
    struct Standing {
        std::string name;
        Vec3 at, forward;
        bool enemy, player;
    };
    std::vector<Standing> Cast(const Engine& engine, const CutScene& scene) const;
    // The storyboard's own cars where they stand. While there are any, the
    // scene's vehicles are left out of the picture.
    std::vector<StagedCar> Cars(const Engine& engine, const CutScene& scene) const;
    // `world` is the view over the place, where the cars and characters are
    // drawn from above (none when the scene has no world, or it is seen in 3D).
    void Draw(Painter& painter, const Engine& engine, const CutScene& scene, const WorldCamera* world) const;

private:
    void DrawProgress(Painter& painter, const CutScene& scene, float s) const;

    const Layout& layout_;
    const Storyboards& boards_;
    // The place last found, by name.
    mutable std::string placeName_;
    mutable Ref<GameObject> place_;
};

}  // namespace brenko
