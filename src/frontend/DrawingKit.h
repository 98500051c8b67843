#pragma once

#include "frontend/Font.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/SdlVideo.h"
#include "frontend/Storyboards.h"

namespace brenko {

// What drawing a frame needs, for the window and for the pictures alike:
// SDL for the span of the owner, the font, the layout, the map's look and
// the storyboards from content, and the renderer on them. Throws what SdlVideo, Font and
// the content loaders throw.
struct DrawingKit {
    explicit DrawingKit(SdlVideo::Need need) : video(need) {}

    SdlVideo video;
    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load();
    FrameRenderer renderer{layout, look, boards};
};

}  // namespace brenko
