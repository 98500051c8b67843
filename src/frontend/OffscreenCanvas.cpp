#include "frontend/OffscreenCanvas.h"

#include <stdexcept>

#include <SDL_image.h>

#include "frontend/Painter.h"

namespace brenko {

OffscreenCanvas::OffscreenCanvas(SDL_Point size, Font& font) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot start the software renderer: ") + SDL_GetError());
    }
    painter_ = std::make_unique<Painter>(renderer_, font);
}

OffscreenCanvas::~OffscreenCanvas() {
    painter_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Colour OffscreenCanvas::PixelAt(int x, int y) const {
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Colour c;
    SDL_GetRGBA(pixel, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

std::string OffscreenCanvas::SavePng(const std::string& path) const {
    SDL_RenderFlush(renderer_);
    if (IMG_SavePNG(surface_, path.c_str()) != 0) return IMG_GetError();
    return "";
}

}  // namespace brenko
