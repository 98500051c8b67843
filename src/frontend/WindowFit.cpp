/*
 * Fits a picture of a fixed shape into the window and converts places between window points and
 * picture pixels. Fit stores the density and the rectangle that the mapping methods read, so it
 * has to run again whenever the window's size changes. ToPicture and ToWindow undo each other, and
 * InPicture puts pointer and finger events through the first.
 */
#include "frontend/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace brenko {

void WindowFit::Fit(SDL_Point points, SDL_Point pixels) {
    points_ = {std::max(1, points.x), std::max(1, points.y)};
    pixels = {std::max(1, pixels.x), std::max(1, pixels.y)};
    pixelsPerPoint_ = float(pixels.x) / float(points_.x);
    // The smaller ratio wins so that both sides fit: a 16x9 shape in 1000x1000 pixels gets scale
    // 62.5 and a 1000x563 picture, whose top is at 218.
    float scale = std::min(float(pixels.x) / float(shape_.x), float(pixels.y) / float(shape_.y));
    int w = std::clamp(int(std::lround(float(shape_.x) * scale)), 1, pixels.x);
    int h = std::clamp(int(std::lround(float(shape_.y) * scale)), 1, pixels.y);
    picture_ = {(pixels.x - w) / 2, (pixels.y - h) / 2, w, h};
}

SDL_FPoint WindowFit::ToPicture(SDL_FPoint point) const {
    return {point.x * pixelsPerPoint_ - float(picture_.x), point.y * pixelsPerPoint_ - float(picture_.y)};
}

SDL_FPoint WindowFit::ToWindow(SDL_FPoint pixel) const {
    return {(pixel.x + float(picture_.x)) / pixelsPerPoint_, (pixel.y + float(picture_.y)) / pixelsPerPoint_};
}

SDL_Event WindowFit::InPicture(const SDL_Event& event) const {
    SDL_Event mapped = event;
    auto place = [&](Sint32& x, Sint32& y) {
        SDL_FPoint p = ToPicture({float(x), float(y)});
        // Floor rather than truncation keeps a place just off the left or top edge outside the
        // picture: -0.4 becomes -1, not pixel 0.
        x = Sint32(std::floor(p.x)), y = Sint32(std::floor(p.y));
    };
    auto move = [&](Sint32& dx, Sint32& dy) {
        dx = Sint32(std::lround(float(dx) * pixelsPerPoint_)), dy = Sint32(std::lround(float(dy) * pixelsPerPoint_));
    };
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: place(mapped.button.x, mapped.button.y); break;
        case SDL_MOUSEMOTION:
            place(mapped.motion.x, mapped.motion.y);
            move(mapped.motion.xrel, mapped.motion.yrel);
            break;
        case SDL_FINGERDOWN: case SDL_FINGERUP: case SDL_FINGERMOTION: {
            SDL_FPoint at = ToPicture({event.tfinger.x * float(points_.x), event.tfinger.y * float(points_.y)});
            mapped.tfinger.x = at.x, mapped.tfinger.y = at.y;
            mapped.tfinger.dx = event.tfinger.dx * float(points_.x) * pixelsPerPoint_;
            mapped.tfinger.dy = event.tfinger.dy * float(points_.y) * pixelsPerPoint_;
            break;
        }
    }
    return mapped;
}

}  // namespace brenko
