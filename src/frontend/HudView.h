#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "frontend/Layout.h"
#include "platform/engine/core/Ref.h"

namespace brenko {

class Engine;
class GameObject;
class MapLook;
class Painter;
struct ViewSettings;
struct WorldCamera;

// The heads-up display over play, each piece where the layout's HUD list
// puts it and while the canvas it goes with is shown: the speed in km/h
// with an R while reversing (driving), the player's health (on foot), the
// coin balance, the minimap (the roads, the minimap route from its start to
// its destination, the player), the current objective in one line, and the
// on-screen controls of the control scheme the vehicle kit is set to (a
// steering wheel, arrow buttons or a tilt bar, with the pedals), drawn as
// the input axes hold them.
class HudView {
public:
    HudView(const Layout& layout, const MapLook& look) : layout_(layout), look_(look) {}

    // An on-screen control where the last frame drew it.
    struct Control {
        Layout::HudItem::Show show;
        SDL_FRect rect;
    };

    // `walker` is the figure on foot the world view drew as the player;
    // `world` the view around the player, if the scene has one. With
    // `balanceOnly` (a panel is up) only the coin balance is drawn.
    void Draw(Painter& painter, const Engine& engine, const ViewSettings& view, const WorldCamera* world,
              const GameObject* walker, bool balanceOnly = false) const;

    // The switch between the 3D view and the map from above, on the panel
    // the layout's "viewSwitch" item names (the settings), while it is shown;
    // drawn over the panel, it is one of the controls.
    void DrawViewSwitch(Painter& painter, const Engine& engine, const ViewSettings& view) const;

    // The part of the screen that no banner, button or HUD piece covers,
    // where the world's markers go.
    SDL_FRect FreeArea(SDL_Point window) const;
    const std::vector<Control>& controls() const { return controls_; }
    // A frame without the HUD: no controls to work.
    void Clear() const { controls_.clear(); }

private:
    bool CanvasShown(const Engine& engine, const std::string& name) const;
    void DrawSpeed(Painter& painter, const SDL_FRect& r, float s) const;
    void DrawHealth(Painter& painter, const SDL_FRect& r, float s, const GameObject* walker) const;
    void DrawCoins(Painter& painter, const SDL_FRect& r, float s, const Engine& engine, const std::string& pref) const;
    void DrawMinimap(Painter& painter, const SDL_FRect& r, float s, const Engine& engine, const ViewSettings& view,
                     const WorldCamera& world, const GameObject* walker) const;
    void DrawObjective(Painter& painter, const SDL_FRect& r, float s, const Engine& engine) const;
    void DrawControls(Painter& painter, Layout::HudItem::Show show, const SDL_FRect& r, float s,
                      const Engine& engine) const;

    const Layout& layout_;
    const MapLook& look_;
    // The canvases found by name, kept until they go.
    mutable std::unordered_map<std::string, Ref<GameObject>> canvases_;
    mutable std::vector<Control> controls_;
};

}  // namespace brenko
