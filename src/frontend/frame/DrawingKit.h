#pragma once

#include "frontend/Font.h"
#include "frontend/frame/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/SdlVideo.h"
#include "frontend/Storyboards.h"
#include "frontend/world3d/World3D.h"

namespace brenko {

// What drawing a frame needs, for the window and for the pictures alike:
// SDL for the span of the owner, the font, the layout, the map's look and
// the storyboards from content, the renderer on them and its 3D view. Throws
// what SdlVideo, Font, the content loaders and the 3D view throw.
struct DrawingKit {
    explicit DrawingKit(SdlVideo::Need need) : video(need) { renderer.Use3D(&world3d); }

    SdlVideo video;
    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load(look);
    FrameRenderer renderer{layout, look, boards};
    // Throws NoGlContext without OpenGL, or what a shader that fails says.
    World3D world3d{look};
};

}  // namespace brenko
