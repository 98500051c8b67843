/*
 * Draws a frame into an off-screen canvas and writes it out as a PNG, with one set of parts
 * serving every shot.
 */
#include "frontend/frame/Photographer.h"

#include "frontend/frame/DrawingKit.h"
#include "frontend/SdlVideo.h"
#include "frontend/OffscreenCanvas.h"

namespace brenko {

struct Photographer::Parts {
    SdlVideo video{SdlVideo::Offscreen};
    DrawingKit kit;
    OffscreenCanvas canvas;

    // The canvas takes the kit's font, so kit must stay declared before canvas.
    explicit Parts(SDL_Point size) : canvas(size, kit.font) {}
};

Photographer::Photographer(SDL_Point size) : parts_(std::make_unique<Parts>(size)) {}

Photographer::~Photographer() = default;

std::string Photographer::Shoot(const Engine& engine, const SimulatedAdsSdk* ads, const std::string& path,
                                const ViewSettings& view) {
    parts_->kit.renderer.Draw(parts_->canvas.painter(), engine, ads, nullptr, view);
    return parts_->canvas.SavePng(path);
}

}  // namespace brenko
