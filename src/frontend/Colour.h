#pragma once

#include <cstdint>
#include <string>

namespace brenko {

// An RGBA colour of the front end's drawing.
struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    friend bool operator==(Colour, Colour) = default;

    Colour WithAlpha(float alpha) const { return {r, g, b, uint8_t(a * alpha)}; }
    constexpr Colour Darker(float f = 0.7f) const { return {uint8_t(r * f), uint8_t(g * f), uint8_t(b * f), a}; }
    // This colour seen through `over` laid on it (drawn once, opaque, it
    // costs the software renderer no blending).
    Colour Under(Colour over) const {
        auto mix = [&](uint8_t below, uint8_t above) { return uint8_t((below * (255 - over.a) + above * over.a) / 255); };
        return {mix(r, over.r), mix(g, over.g), mix(b, over.b), a};
    }

    // A steady, pleasant colour picked by a name, so that each vehicle or
    // building keeps its colour from frame to frame and run to run.
    static Colour FromName(const std::string& name) {
        uint32_t h = 2166136261u;
        for (unsigned char c : name) h = (h ^ c) * 16777619u;
        static const Colour palette[] = {{200, 60, 50},  {40, 110, 200}, {240, 190, 40}, {60, 160, 90},
                                         {150, 80, 190}, {230, 120, 40}, {30, 170, 180}, {220, 220, 225}};
        return palette[h % (sizeof(palette) / sizeof(palette[0]))];
    }
};

// The interface's own colours, shared by the panels, the HUD and the ads:
// the edge of a panel, text, and the gold of what is lit or chosen.
inline constexpr Colour kPanelEdge{90, 120, 170};
inline constexpr Colour kTextWhite{245, 245, 250};
inline constexpr Colour kGold{255, 205, 40};
// The ring round the button a pad has chosen.
inline constexpr Colour kFocusRing{80, 230, 255};

}  // namespace brenko
