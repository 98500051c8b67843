#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "frontend/Colour.h"

namespace brenko {

class Font;
class Painter;

// A picture drawn without a display: SDL's software renderer onto a surface
// of its own, written out as PNG.
class OffscreenCanvas {
public:
    // Throws std::runtime_error when SDL cannot make the surface.
    OffscreenCanvas(SDL_Point size, Font& font);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    Painter& painter() { return *painter_; }
    SDL_Point size() const { return {surface_->w, surface_->h}; }
    Colour PixelAt(int x, int y) const;
    // Returns the reason when the file cannot be written, else empty.
    std::string SavePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace brenko
