#pragma once

#include "frontend/Font.h"
#include "frontend/frame/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/Storyboards.h"
#include "frontend/world3d/World3D.h"

namespace brenko {

// What drawing a frame needs, for the window, the pictures and the tests
// alike: the font, the layout, the map's look and the storyboards from
// content, the renderer on them and its 3D view. A window's owner starts
// SDL's video (SdlVideo) before it. Throws what Font, the content loaders
// and the 3D view throw.
struct DrawingKit {
    DrawingKit() { renderer.Use3D(&world3d); }

    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load(look);
    FrameRenderer renderer{layout, look, boards};
    // Throws NoGlContext without OpenGL, or what a shader that fails says.
    World3D world3d{look};
};

}  // namespace brenko
