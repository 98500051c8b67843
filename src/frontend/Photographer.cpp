/*
 * Renders one engine frame into an off-screen canvas and saves it as PNG, reusing the same font,
 * layout and renderer for each shot.
 */
#include "frontend/Photographer.h"

#include "frontend/Font.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/SdlVideo.h"

namespace brenko {

struct Photographer::Parts {
    // Declaration order matters: the renderer is constructed from layout and look, and the canvas
    // from the font.
    SdlVideo video{SdlVideo::Offscreen};
    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    FrameRenderer renderer{layout, look};
    OffscreenCanvas canvas;

    explicit Parts(SDL_Point size) : canvas(size, font) {}
};

Photographer::Photographer(SDL_Point size) : parts_(std::make_unique<Parts>(size)) {}

Photographer::~Photographer() = default;

std::string Photographer::Shoot(const Engine& engine, const SimulatedAdsSdk* ads, const std::string& path) {
    parts_->renderer.Draw(parts_->canvas.painter(), engine, ads);
    return parts_->canvas.SavePng(path);
}

}  // namespace brenko
