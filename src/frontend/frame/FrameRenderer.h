#pragma once

#include <vector>

#include "frontend/AdsView.h"
#include "frontend/CutSceneView.h"
#include "frontend/HudView.h"
#include "frontend/ScreenLayout.h"
#include "frontend/UiView.h"
#include "frontend/ViewSettings.h"
#include "frontend/WorldView.h"

namespace brenko {

class Engine;
class GameObject;
class Layout;
class MapLook;
class Painter;
class SimulatedAdsSdk;
class Storyboards;
class World3D;

// One frame as the player sees it, the same for the window and the
// off-screen pictures: the world around the active camera (or the menu's
// backdrop), the heads-up display or the playing cut-scene's storyboard,
// the UI elements, the ads.
class FrameRenderer {
public:
    FrameRenderer(const Layout& layout, const MapLook& look, const Storyboards& boards);

    // Returns where the UI elements were drawn, for the pointer; `focused`
    // is the input field typed in or the button a pad has chosen.
    std::vector<PlacedElement> Draw(Painter& painter, const Engine& engine, const SimulatedAdsSdk* ads,
                                    const GameObject* focused = nullptr, const ViewSettings& view = {}) const;

    // The world is seen in 3D through `world` (not owned) unless the view
    // is set to the map from above; without it, always from above.
    void Use3D(World3D* world) { world3d_ = world; }

    // The on-screen controls the last frame drew, for the pointer.
    const std::vector<HudView::Control>& controls() const { return hud_.controls(); }

private:
    void DrawBackdrop(Painter& painter) const;
    void Draw3D(Painter& painter, const Engine& engine, const WorldCamera& camera, const CutScene* playing,
                const ViewSettings& view) const;
    // Whether the playing cut-scene's storyboard shows cars of its own.
    bool StagesCars(const Engine& engine, const CutScene* playing) const;
    void DrawFight(Painter& painter, const Engine& engine, const WorldCamera& camera, bool in3D) const;
    void DrawStoreWarning(Painter& painter, const Engine& engine) const;
    void DrawOpenedAddress(Painter& painter, const Engine& engine) const;

    static constexpr double kAddressSeconds = 4;

    const MapLook& look_;
    ScreenLayout screen_;
    WorldView world_;
    HudView hud_;
    CutSceneView cutScenes_;
    UiView ui_;
    AdsView ads_;
    World3D* world3d_ = nullptr;
};

}  // namespace brenko
