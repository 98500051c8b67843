/*
 * Lets front-end tests draw a hand-made screen and look at its pixels. A test sets the layout with
 * UseLayout, creates objects in `engine`, usually under Canvas(), and calls Draw, which paints
 * into `canvas` and returns what was placed; Count then reads the same picture.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "frontend/Font.h"
#include "frontend/frame/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/Storyboards.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/Canvas.h"
#include "scenes/Scenes.h"

namespace brenko {

// An engine with no scene, a 1280x720 off-screen picture, a layout the
// test writes and the shipped map's look.
class FrontEndFixture : public ::testing::Test {
protected:
    static constexpr SDL_Point kWindow{1280, 720};

    FrontEndFixture() { RegisterTypes(); }

    void UseLayout(std::vector<Layout::Entry> entries) {
        // Only the entries come from the test; the marks stay those of the shipped layout.
        layout = Layout::FromEntries(std::move(entries), Layout::Load().marks());
        // The renderer is made again for the new layout, so call this before Draw.
        renderer = std::make_unique<FrameRenderer>(layout, look, boards);
    }

    // The anchor is the middle of the window. An empty label leaves the entry's label as Entry::At
    // made it.
    static Layout::Entry Placed(const std::string& name, SDL_FPoint pos, SDL_FPoint size, const std::string& label = "") {
        Layout::Entry e = Layout::Entry::At(name, {0.5f, 0.5f}, pos, size);
        if (!label.empty()) e.label = label;
        return e;
    }

    // Within the class the name Canvas means this method, so the component's type needs its
    // namespace.
    GameObject* Canvas() {
        GameObject* canvas = engine.CreateObject("TestCanvas");
        canvas->AddComponent<brenko::Canvas>();
        return canvas;
    }

    std::vector<PlacedElement> Draw() { return renderer->Draw(canvas.painter(), engine, nullptr); }

    // Pixels inside `r` (or outside it) that pass `test`.
    template <class Test>
    int Count(const SDL_FRect& r, bool inside, Test test) const {
        int n = 0;
        for (int y = 0; y < kWindow.y; y += 1)
            for (int x = 0; x < kWindow.x; x += 1) {
                // The pixel's centre is tested, so a rectangle from x 10 with width 5 takes
                // exactly the columns 10 to 14.
                SDL_FPoint p{float(x) + 0.5f, float(y) + 0.5f};
                if (SDL_PointInFRect(&p, &r) == inside && test(canvas.PixelAt(x, y))) ++n;
            }
        return n;
    }

    static bool Whitish(Colour c) { return c.r > 200 && c.g > 200 && c.b > 200; }

    // Members are built in this order, and later ones use earlier ones: `canvas` takes `font`,
    // `boards` takes `look`, and `renderer` takes `layout`, `look` and `boards`. Keep the order
    // when adding or moving one.
    Engine engine{std::make_unique<MemorySettings>()};
    Font font;
    OffscreenCanvas canvas{kWindow, font};
    Layout layout = Layout::FromEntries({});
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load(look);
    std::unique_ptr<FrameRenderer> renderer = std::make_unique<FrameRenderer>(layout, look, boards);
};

}  // namespace brenko
