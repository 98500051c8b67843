#include <gtest/gtest.h>

#include "frontend/AdsView.h"
#include "frontend/Font.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "frontend/OffscreenCanvas.h"
#include "frontend/OverlapReporter.h"
#include "frontend/PointerInput.h"
#include "platform/kits/CarController.h"
#include "support/GameFixture.h"

namespace brenko {

namespace {

constexpr SDL_Point kWindow{1280, 720};

// A player at the window, with the mouse only: every click lands where the
// shipped layout drew the element, and goes through the pointer's path.
class PlayThroughTest : public GameFixture {
protected:
    // The window's frame: overlaps, the engine's frame, the picture.
    void WindowFrames(int count) {
        for (int i = 0; i < count; ++i) {
            pointer.EndFrame(engine);
            overlaps.Report(engine);
            engine.Frame(kFrame);
        }
        placed = renderer.Draw(canvas.painter(), engine, &sdk, pointer.focused(engine));
    }
    void WindowRun(double seconds) { WindowFrames(int(seconds / kFrame + 0.5)); }

    // Clicks the centre of the element drawn for the object of that name.
    void ClickOn(const std::string& name) {
        const PlacedElement* element = nullptr;
        for (const PlacedElement& e : placed)
            if (e.object->name == name && !e.insideButton) element = &e;
        ASSERT_NE(element, nullptr) << name << " is not on screen";
        Click({element->rect.x + element->rect.w / 2, element->rect.y + element->rect.h / 2});
    }

    void Click(SDL_FPoint at) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = int(at.x);
        down.button.y = int(at.y);
        pointer.Handle(down, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    void Type(const char* text) {
        SDL_Event typed{};
        typed.type = SDL_TEXTINPUT;
        SDL_strlcpy(typed.text.text, text, sizeof typed.text.text);
        pointer.Handle(typed, engine, &sdk, placed, kWindow);
        WindowFrames(1);
    }

    std::string Scene() const { return engine.scenes.active() ? engine.scenes.active()->name : ""; }

    Font font;
    Layout layout = Layout::Load();
    MapLook look = MapLook::Load();
    FrameRenderer renderer{layout, look};
    OffscreenCanvas canvas{kWindow, font};
    PointerInput pointer;
    OverlapReporter overlaps;
    std::vector<PlacedElement> placed;
};

TEST_F(PlayThroughTest, FromTheStartUpScreenThroughTheProfileAndMenuIntoMission0ByMouse) {
    game.Boot();
    WindowRun(14);
    ASSERT_EQ(Scene(), "MainMenu");

    ClickOn("PrivacyAcceptButton");
    ClickOn("NameInput");
    Type("Mira");
    ClickOn("AvatarTabButton");
    ClickOn("AvatarButton2");
    ClickOn("FlagTabButton");
    ClickOn("FlagButton1");
    ClickOn("AgeTabButton");
    ClickOn("AgeButton3");
    ClickOn("ProfileConfirmButton");
    EXPECT_EQ(prefs().GetString("Name"), "Mira");
    ClickOn("SummaryContinueButton");
    ClickOn("PlayButton");
    ClickOn("StoryModeButton");
    ClickOn("Level1Button");

    // The interstitial before the mission: its close control, then the load.
    WindowRun(2.2);
    ASSERT_TRUE(sdk.Showing().has_value());
    WindowRun(AdsView::kAdSeconds);
    SDL_FRect close = AdsView::CloseControl(kWindow);
    Click({close.x + close.w / 2, close.y + close.h / 2});
    WindowFrames(2);
    EXPECT_FALSE(sdk.Showing().has_value());
    WindowRun(6);
    ASSERT_EQ(Scene(), "GamePlay");

    // After the opening the player drives: the throttle moves the car.
    WindowRun(13);
    CarController* car = CarController::activePlayerVehicle.get();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->engineRunning());
    Vec3 before = car->transform().position();
    engine.input.SetAxis("Vertical", 1);
    WindowRun(2);
    EXPECT_GT((car->transform().position() - before).Length(), 5);
    ClickOn("ExitButton");
    EXPECT_FALSE(car->engineRunning());
}

}  // namespace

}  // namespace brenko
