/*
 * Draws shapes, text and whole pictures on one SDL renderer. Shapes go through a blend mode
 * remembered between calls, so the renderer is told only of changes. Text passes through Rendered,
 * which keeps one texture for each combination of string, size and colour; Text scales and places
 * that texture, and Wrapped chooses a size and line breaks before handing each line to Text. The
 * textures belong to the renderer, so a painter must be destroyed before it.
 */
#include "frontend/Painter.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include <SDL_ttf.h>

#include "frontend/Font.h"

namespace brenko {

namespace {
constexpr size_t kMaxCachedTexts = 1024;
constexpr int kDiscSegments = 16;
constexpr float kLinePieceMinPixels = 24;
constexpr int kMaxLinePieces = 256;

SDL_Vertex Vertex(SDL_FPoint p, Colour c) { return {p, {c.r, c.g, c.b, c.a}, {0, 0}}; }
}  // namespace

// Opaque shapes skip blending, which the software renderer does pixel by
// pixel even at full alpha.
void Painter::BlendFor(Colour c) {
    // blendMode_ mirrors the renderer's draw blend mode. Code that changes the mode directly must
    // update it too, as Clear does, or later shapes would blend wrongly.
    SDL_BlendMode mode = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode == blendMode_) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    blendMode_ = mode;
}

Painter::Painter(SDL_Renderer* renderer, Font& font) : renderer_(renderer), font_(font) {
    // Brings the renderer in line with the initial blendMode_, since BlendFor skips the call when
    // the two modes match.
    SDL_SetRenderDrawBlendMode(renderer_, blendMode_);
}

Painter::~Painter() {
    for (auto& [key, text] : texts_) SDL_DestroyTexture(text.texture);
    if (picture_) SDL_DestroyTexture(picture_);
}

void Painter::Picture(const std::vector<uint8_t>& rgba, SDL_Point size) {
    // The streaming texture is reused while the size stays the same. If creating one fails,
    // picture_ is null and the next call tries again.
    if (!picture_ || size.x != pictureSize_.x || size.y != pictureSize_.y) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, size.x, size.y);
        if (!picture_) return;
        pictureSize_ = size;
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(picture_, SDL_ScaleModeLinear);
    }
    // Rows are taken as tightly packed, so `rgba` must hold size.x * size.y * 4 bytes.
    SDL_UpdateTexture(picture_, nullptr, rgba.data(), size.x * 4);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

SDL_Point Painter::Size() const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    return {viewport.w, viewport.h};
}

void Painter::Clear(Colour c) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Without blending the colour replaces what was there, alpha included. Filling a null
    // rectangle stays inside the viewport, whereas SDL_RenderClear would cover the whole target.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    blendMode_ = SDL_BLENDMODE_NONE;
    SDL_RenderFillRect(renderer_, nullptr);
}

void Painter::Clip(const SDL_FRect* rect) {
    if (!rect) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The casts drop fractions: a left edge at 10.7 clips from 10.
    SDL_Rect r{int(rect->x), int(rect->y), int(rect->w), int(rect->h)};
    SDL_RenderSetClipRect(renderer_, &r);
}

void Painter::Fill(const SDL_FRect& rect, Colour c) {
    if (c.a == 0) return;
    BlendFor(c);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void Painter::Outline(const SDL_FRect& r, Colour c, float t) {
    Fill({r.x, r.y, r.w, t}, c);
    Fill({r.x, r.y + r.h - t, r.w, t}, c);
    // The sides start below the top bar and end above the bottom one, so a translucent colour is
    // not blended twice at the corners. A 50 pixel high box with thickness 2 gets sides 46 high.
    Fill({r.x, r.y + t, t, r.h - 2 * t}, c);
    Fill({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void Painter::Quad(const SDL_FPoint (&p)[4], Colour c) {
    if (c.a == 0) return;
    BlendFor(c);
    const SDL_Vertex v[4] = {Vertex(p[0], c), Vertex(p[1], c), Vertex(p[2], c), Vertex(p[3], c)};
    // Two triangles share the diagonal from corner 0 to corner 2, which covers the shape exactly
    // only when it is convex.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

// The software renderer fills a triangle by testing every pixel of its
// bounding box, which for a long slanted line is mostly empty: the line is
// drawn as short pieces, whose boxes it fills.
void Painter::Line(SDL_FPoint a, SDL_FPoint b, Colour c, float width) {
    float dx = b.x - a.x, dy = b.y - a.y;
    float length = std::hypot(dx, dy);
    // Written as a negated comparison so that a NaN length also returns here, before the divisions
    // by length.
    if (!(length >= 1e-3f) || !std::isfinite(length) || c.a == 0) return;
    float nx = -dy / length * width / 2, ny = dx / length * width / 2;
    float piece = std::max(kLinePieceMinPixels, 2 * width);
    int pieces = int(std::clamp(std::ceil(length / piece), 1.0f, float(kMaxLinePieces)));
    BlendFor(c);
    std::vector<SDL_Vertex>& v = vertices_;
    std::vector<int>& indices = indices_;
    v.clear();
    indices.clear();
    for (int i = 0; i <= pieces; ++i) {
        float t = float(i) / float(pieces);
        SDL_FPoint p{a.x + dx * t, a.y + dy * t};
        v.push_back(Vertex({p.x + nx, p.y + ny}, c));
        v.push_back(Vertex({p.x - nx, p.y - ny}, c));
    }
    // Cross-section i owns vertices 2i and 2i + 1, one on either side of the line, so a piece
    // joins 2i to 2i + 3 with two triangles.
    for (int i = 0; i < pieces; ++i)
        for (int k : {0, 2, 3, 0, 3, 1}) indices.push_back(2 * i + k);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), indices.data(), int(indices.size()));
}

void Painter::Disc(SDL_FPoint centre, float radius, Colour c) {
    if (c.a == 0) return;
    BlendFor(c);
    SDL_Vertex v[kDiscSegments + 1];
    int indices[kDiscSegments * 3];
    v[0] = Vertex(centre, c);
    for (int i = 0; i < kDiscSegments; ++i) {
        float angle = float(i) * 2 * float(M_PI) / kDiscSegments;
        v[i + 1] = Vertex({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)}, c);
        indices[i * 3] = 0;
        indices[i * 3 + 1] = i + 1;
        // The last triangle closes the ring: for i = 15 this gives 16 % 16 + 1 = 1, the first rim
        // vertex.
        indices[i * 3 + 2] = (i + 1) % kDiscSegments + 1;
    }
    SDL_RenderGeometry(renderer_, nullptr, v, kDiscSegments + 1, indices, kDiscSegments * 3);
}

// Alpha is left out of the key because Text applies it when drawing. The returned pointer survives
// later insertions but not the clearing of a full cache, so use it before asking for another text.
const Painter::CachedText* Painter::Rendered(const std::string& text, Colour c, int pixels) {
    std::string key = text;
    // The separator keeps text and size apart: "Level 1" at size 20 would otherwise share a key
    // with "Level " at size 120.
    key += '\x1f';
    key += std::to_string(pixels) + ':' + std::to_string(c.r) + ',' + std::to_string(c.g) + ',' + std::to_string(c.b);
    auto it = texts_.find(key);
    if (it != texts_.end()) return &it->second;
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [k, cached] : texts_) SDL_DestroyTexture(cached.texture);
        texts_.clear();
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font_.AtSize(pixels), text.c_str(), {c.r, c.g, c.b, 255});
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    CachedText cached{texture, surface->w, surface->h};
    SDL_FreeSurface(surface);
    // Failures are not cached, so the next request renders again.
    if (!texture) return nullptr;
    return &texts_.emplace(key, cached).first->second;
}

namespace {

int Width(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    return font && TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

// The words of `text` in lines no wider than `width` (a longer word has a
// line of its own).
std::vector<std::string> GreedyLines(TTF_Font* font, const std::string& text, float width) {
    std::vector<std::string> lines;
    std::string line, word;
    std::istringstream words(text);
    // Extraction splits at any whitespace, so newlines and runs of spaces in the text are not
    // preserved.
    while (words >> word) {
        std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && float(Width(font, longer)) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

// A last word left alone on its line takes the word before it along
// ("Own it." stays whole), when the two fit the width together.
std::vector<std::string> Painter::Lines(TTF_Font* font, const std::string& text, float width) {
    std::vector<std::string> lines = GreedyLines(font, text, width);
    if (lines.size() < 2 || lines.back().find(' ') != std::string::npos) return lines;
    std::string& before = lines[lines.size() - 2];
    size_t cut = before.rfind(' ');
    // With a single word on the line before, moving it down would leave that line empty.
    if (cut == std::string::npos) return lines;
    std::string last = before.substr(cut + 1) + " " + lines.back();
    if (float(Width(font, last)) > width) return lines;
    before.resize(cut);
    lines.back() = last;
    return lines;
}

void Painter::Wrapped(const std::string& text, const SDL_FRect& box, Colour c, int pixels) {
    constexpr int kSmallest = 10;
    // Sizes shrink by a tenth, rounded down: 20, 18, 16, 14, 12, 10. The next would be 9, so at 10
    // the lines are drawn even if they are too tall for the box.
    for (; pixels >= kSmallest; pixels = pixels * 9 / 10) {
        // The whole text, as drawn before (and kept), fits on one line.
        const CachedText* whole = Rendered(text, c, pixels);
        if (!whole || float(whole->w) <= box.w) return Text(text, box, c, pixels);
        TTF_Font* font = font_.AtSize(pixels);
        std::vector<std::string> lines = Lines(font, text, box.w);
        float lineHeight = float(TTF_FontLineSkip(font));
        if (float(lines.size()) * lineHeight > box.h && pixels * 9 / 10 >= kSmallest) continue;
        float y = box.y + (box.h - float(lines.size()) * lineHeight) / 2;
        for (const std::string& line : lines) {
            Text(line, {box.x, y, box.w, lineHeight}, c, pixels);
            y += lineHeight;
        }
        return;
    }
    // Reached only when the requested size is already below kSmallest.
    Text(text, box, c, kSmallest);
}

void Painter::Text(const std::string& text, const SDL_FRect& box, Colour c, int pixels, Align align) {
    if (text.empty() || c.a == 0 || pixels < 4) return;
    const CachedText* rendered = Rendered(text, c, pixels);
    if (!rendered) return;
    // The scale never exceeds 1, so short text is not enlarged; the inner max avoids dividing by a
    // zero width.
    float scale = std::min(1.0f, box.w / float(std::max(1, rendered->w)));
    float w = float(rendered->w) * scale, h = float(rendered->h) * scale;
    float x = align == Align::Left ? box.x : align == Align::Right ? box.x + box.w - w : box.x + (box.w - w) / 2;
    SDL_FRect at{x, box.y + (box.h - h) / 2, w, h};
    // Set on every draw, since the same texture serves all alphas of a colour.
    SDL_SetTextureAlphaMod(rendered->texture, c.a);
    SDL_RenderCopyF(renderer_, rendered->texture, nullptr, &at);
}

}  // namespace brenko
