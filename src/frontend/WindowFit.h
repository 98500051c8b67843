#pragma once

#include <SDL.h>

namespace brenko {

// Where the picture sits in the window, for the drawing and for the input
// alike: as large as the window allows, keeping the shape it was asked for
// (bars fill the rest), centred, and in the window's own pixels, which a
// high-density display has more of than points, so that it is drawn sharp.
// The pointer's and fingers' places (window points, fingers' fractions of
// the window) are mapped onto the picture's pixels, so that a click lands
// on the rectangle the element was drawn at.
class WindowFit {
public:
    // `shape`: the picture's width and height as asked (any scale).
    explicit WindowFit(SDL_Point shape) : shape_(shape) {}

    // The window now: its size in points and in pixels.
    void Fit(SDL_Point points, SDL_Point pixels);
    // The picture's rectangle in the window's pixels; at least 1x1.
    const SDL_Rect& picture() const { return picture_; }
    SDL_Point pictureSize() const { return {picture_.w, picture_.h}; }

    // A place in window points on the picture's pixels (off the picture
    // when on a bar).
    SDL_FPoint ToPicture(SDL_FPoint point) const;
    // A picture pixel's place in window points.
    SDL_FPoint ToWindow(SDL_FPoint pixel) const;
    // The event with the pointer's or the fingers' places and motions in
    // the picture's pixels (fingers' too, in place of fractions of the
    // window); any other event as it is.
    SDL_Event InPicture(const SDL_Event& event) const;

private:
    SDL_Point shape_;
    SDL_Point points_{1, 1};
    float pixelsPerPoint_ = 1;
    SDL_Rect picture_{0, 0, 1, 1};
};

}  // namespace brenko
