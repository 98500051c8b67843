/*
 * Draws the play scene into an off-screen canvas and checks the result in two ways: by the list of
 * placed elements that the renderer returns, and by the pixels themselves. The base fixture owns
 * the renderer and a canvas of fixed size, and its test counts buttons by label. The derived
 * fixture runs once per window size and draws into its own canvas of that size. Both tests open
 * mission 0 and watch its opening before they draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Text.h"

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
        // Elements placed inside a button are passed over, so a button counts once however many
        // parts it is drawn from.
        for (const PlacedElement& e : placed)
            if (!e.insideButton && e.object->GetComponent<Button>() && UiView::LabelOf(e) == label) ++n;
        return n;
    }

    // Members are built in this order: boards needs look, renderer needs the three above it, and
    // canvas needs font.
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

// Every instruction pop-up of the shipped content, at the default window,
// a small one and a tall one: its words stay above its OK button. The
// button is drawn see-through here, so that words running under it would
// show in its rectangle.
class InstructionPopupTest : public PlayScreensTest, public ::testing::WithParamInterface<SDL_Point> {
protected:
    // The pointer leads into `placed`, so it holds only as long as that vector does; null means
    // the object was not drawn.
    static const PlacedElement* Of(const std::vector<PlacedElement>& placed, const GameObject* object) {
        for (const PlacedElement& e : placed)
            if (e.object == object) return &e;
        return nullptr;
    }

    // White pixels of the picture inside `r`.
    static int WhiteIn(const OffscreenCanvas& picture, const SDL_FRect& r) {
        int n = 0;
        // Clipped to the window, with a partly covered last row or column included: y 10.5 and
        // height 20 scan rows 10 to 30. The picture must have the size of the test's parameter.
        for (int y = std::max(0, int(r.y)); y < std::min(GetParam().y, int(r.y + r.h) + 1); ++y)
            for (int x = std::max(0, int(r.x)); x < std::min(GetParam().x, int(r.x + r.w) + 1); ++x) {
                Colour c = picture.PixelAt(x, y);
                // Adds one only if all three channels exceed 200, so dimmer blended edges of
                // letters are not counted.
                n += c.r > 200 && c.g > 200 && c.b > 200;
            }
        return n;
    }
};

TEST_P(InstructionPopupTest, TheWordsStayAboveTheOkButton) {
    Open(0);
    WatchOpening();
    OffscreenCanvas picture{GetParam(), font};
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(gm().Instructions.empty());
    for (GameObject* popup : gm().Instructions) {
        const std::string& words = popup->GetComponent<Text>()->text;
        SCOPED_TRACE(words);
        // Only direct children are searched, and the first one with a Button is taken as the OK
        // button.
        auto found = std::find_if(popup->children().begin(), popup->children().end(),
                                      [](const GameObject* child) { return child->GetComponent<Button>(); });
        ASSERT_NE(found, popup->children().end());
        GameObject* ok = *found;
        ok->AddComponent<CanvasGroup>().alpha = 0;
        popup->SetActive(true);
        std::vector<PlacedElement> placed = renderer.Draw(picture.painter(), engine, nullptr);
        const PlacedElement* box = Of(placed, popup);
        const PlacedElement* button = Of(placed, ok);
        ASSERT_TRUE(box && button);
        // From the box's top to the button's top: a box at y 100 with its button at y 300 gives a
        // strip 200 high. A button well above the box gives a negative height, which counts no
        // pixels and fails the first check.
        SDL_FRect above{box->rect.x, box->rect.y, box->rect.w, button->rect.y - box->rect.y};
        EXPECT_GT(WhiteIn(picture, above), 100) << "the words are not drawn above the button";
        EXPECT_EQ(WhiteIn(picture, button->rect), 0) << "the words run under the button";
        // Hidden again so that the next popup is drawn without this one.
        popup->SetActive(false);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, InstructionPopupTest,
                         ::testing::Values(SDL_Point{1280, 720}, SDL_Point{640, 360}, SDL_Point{720, 1280}),
                         [](const auto& info) {
                             // Gives names such as 640x360; GoogleTest needs them unique and free
                             // of spaces and punctuation.
                             return std::to_string(info.param.x) + "x" + std::to_string(info.param.y);
                         });

}  // namespace

}  // namespace brenko
