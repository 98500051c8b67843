#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Font.h"
#include "frontend/frame/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/Storyboards.h"
#include "frontend/UiView.h"
#include "mission/PlaySceneFixture.h"
#include "platform/engine/ui/Button.h"

namespace brenko {

namespace {

// The shipped play scene drawn as the window draws it, from above.
class PlayScreensTest : public PlaySceneFixture {
protected:
    static constexpr SDL_Point kWindow{1280, 720};

    std::vector<PlacedElement> Draw() { return renderer.Draw(canvas.painter(), engine, &sdk); }

    // The drawn buttons that read `label`.
    static int ButtonsReading(const std::vector<PlacedElement>& placed, const std::string& label) {
        int n = 0;
        for (const PlacedElement& e : placed)
            if (!e.insideButton && e.object->GetComponent<Button>() && UiView::LabelOf(e) == label) ++n;
        return n;
    }

    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    Storyboards boards = Storyboards::Load(look);
    FrameRenderer renderer{layout, look, boards};
    Font font;
    OffscreenCanvas canvas{kWindow, font};
};

TEST_F(PlayScreensTest, RestartIsDrawnOnceWhilePausedAndOnceInPlay) {
    Open(0);
    WatchOpening();
    EXPECT_EQ(ButtonsReading(Draw(), "Restart"), 1);
    Press("PauseButton");
    Frames(1);
    std::vector<PlacedElement> paused = Draw();
    EXPECT_EQ(ButtonsReading(paused, "Restart"), 1);
    EXPECT_EQ(ButtonsReading(paused, "Main menu"), 1);
}

}  // namespace

}  // namespace brenko
