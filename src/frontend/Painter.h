#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "frontend/Colour.h"

struct _TTF_Font;

namespace brenko {

class Font;

// The drawing primitives of the front end on one SDL renderer, the window's
// or an off-screen surface's: filled and outlined rectangles, oriented quads
// and lines (through SDL_RenderGeometry), discs and text. Rendered texts are
// kept for reuse, since the same labels come back every frame.
class Painter {
public:
    enum class Align { Left, Centre, Right };

    Painter(SDL_Renderer* renderer, Font& font);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // The size in pixels of what it draws on: the renderer's viewport (the
    // whole output unless a window placed the picture inside it).
    SDL_Point Size() const;

    void Clear(Colour colour);
    // An RGBA picture (rows from the top) over the whole output, scaled to fit.
    void Picture(const std::vector<uint8_t>& rgba, SDL_Point size);
    // Later drawing stays inside `rect` (the whole output when none).
    void Clip(const SDL_FRect* rect);
    void Fill(const SDL_FRect& rect, Colour colour);
    void Outline(const SDL_FRect& rect, Colour colour, float thickness = 2);
    // A convex quad, corners in order.
    void Quad(const SDL_FPoint (&corners)[4], Colour colour);
    void Line(SDL_FPoint from, SDL_FPoint to, Colour colour, float width);
    void Disc(SDL_FPoint centre, float radius, Colour colour);
    // One line of text, fitted inside `box` (shrunk to fit its width) and
    // centred vertically.
    void Text(const std::string& text, const SDL_FRect& box, Colour colour, int pixels, Align align = Align::Centre);
    // Text broken into lines between words where one line would not fit
    // the box's width, smaller where the lines would not fit its height;
    // the lines centred in the box.
    void Wrapped(const std::string& text, const SDL_FRect& box, Colour colour, int pixels);
    // The lines Wrapped breaks `text` into at this width.
    static std::vector<std::string> Lines(_TTF_Font* font, const std::string& text, float width);

private:
    struct CachedText {
        SDL_Texture* texture;
        int w, h;
    };
    const CachedText* Rendered(const std::string& text, Colour colour, int pixels);
    void BlendFor(Colour colour);

    SDL_Renderer* renderer_;
    Font& font_;
    SDL_Texture* picture_ = nullptr;
    SDL_Point pictureSize_{0, 0};
    SDL_BlendMode blendMode_ = SDL_BLENDMODE_BLEND;
    std::unordered_map<std::string, CachedText> texts_;
    // Reused for each line's pieces.
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace brenko
