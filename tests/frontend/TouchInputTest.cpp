#include <gtest/gtest.h>

#include "FrontEndFixture.h"
#include "frontend/OnScreenControls.h"
#include "frontend/PointerInput.h"
#include "frontend/TouchInput.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventTrigger.h"
#include "support/FingerEvent.h"

namespace brenko {

namespace {

using Show = Layout::HudItem::Show;

// Fingers on the screen as the window hands them on (in the picture's
// pixels): on-screen controls where a HUD drew them, a button and the
// garage's turning surface laid out beside them.
class TouchInputTest : public FrontEndFixture {
protected:
    TouchInputTest() {
        UseLayout({Placed("OkButton", {0, -200}, {300, 100}, "OK"), Placed("OrbitSurface", {0, 100}, {400, 200})});
        GameObject* canvas = Canvas();
        engine.CreateObject("OkButton", canvas)->AddComponent<Button>().onClick.push_back([this] { ++clicks; });
        surface = &engine.CreateObject("OrbitSurface", canvas)->AddComponent<EventTrigger>();
        surface->onDrag.push_back([this] { turned += engine.input.GetAxis("Mouse X"); });
        placed = Draw();
    }

    void Finger(Uint32 type, SDL_FingerID id, SDL_FPoint at, SDL_FPoint by = {0, 0}) {
        touch.Handle(FingerEvent(type, id, at, by), engine, nullptr, drawn, placed, kWindow, controls, pointer);
    }
    // A frame as the window plays it, the keys holding nothing.
    void Frame() {
        engine.input.SetAxis("Horizontal", 0);
        engine.input.SetAxis("Vertical", 0);
        controls.Apply(engine);
        pointer.EndFrame(engine);
        engine.Frame(1.0 / 60);
    }
    float Axis(const char* name) const { return engine.input.GetAxis(name); }
    static SDL_FPoint Middle(const SDL_FRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

    static constexpr SDL_FRect kWheel{40, 500, 190, 190}, kPedals{1030, 540, 230, 150};
    std::vector<HudView::Control> drawn{{Show::Wheel, kWheel}, {Show::Pedals, kPedals}};
    std::vector<PlacedElement> placed;
    PointerInput pointer;
    OnScreenControls controls;
    TouchInput touch;
    EventTrigger* surface = nullptr;
    int clicks = 0;
    float turned = 0;
};

// One thumb steers with the wheel while the other holds the gas pedal;
// each finger let go hands its axis back to the keys alone.
TEST_F(TouchInputTest, TwoFingersWorkTheWheelAndAPedalAtOnce) {
    Finger(SDL_FINGERDOWN, 1, Middle(kWheel));
    Finger(SDL_FINGERDOWN, 2, {kPedals.x + kPedals.w * 0.9f, kPedals.y + kPedals.h / 2});
    Finger(SDL_FINGERMOTION, 1, {kWheel.x + kWheel.w * 0.75f, kWheel.y + kWheel.h / 2});
    Frame();
    EXPECT_NEAR(Axis("Horizontal"), 0.5f, 0.01f);
    EXPECT_EQ(Axis("Vertical"), 1);
    Finger(SDL_FINGERUP, 1, Middle(kWheel));
    Frame();
    EXPECT_EQ(Axis("Horizontal"), 0);
    EXPECT_EQ(Axis("Vertical"), 1) << "lifting the steering thumb let go of the pedal";
    Finger(SDL_FINGERUP, 2, Middle(kPedals));
    Frame();
    EXPECT_EQ(Axis("Vertical"), 0);
    EXPECT_EQ(clicks, 0);
}

// On foot a thumb holds the walking stick while the other taps a button:
// the tap presses it and the stick still walks.
TEST_F(TouchInputTest, AThumbOnTheStickWalksWhileAnotherFingerTapsAButton) {
    const SDL_FRect stick{40, 500, 190, 190};
    drawn = {{Show::Stick, stick}};
    Finger(SDL_FINGERDOWN, 7, {stick.x + stick.w / 2, stick.y});
    for (int tap = 1; tap <= 2; ++tap) {
        const PlacedElement* ok = ScreenLayout::Hit(placed, {640, 160});
        ASSERT_NE(ok, nullptr);
        Finger(SDL_FINGERDOWN, 8, Middle(ok->rect));
        Finger(SDL_FINGERUP, 8, Middle(ok->rect));
        Frame();
        EXPECT_EQ(clicks, tap);
        EXPECT_EQ(Axis("Vertical"), 1) << "the tap let go of the stick";
        EXPECT_EQ(Axis("Horizontal"), 0);
    }
}

// A drag on the garage's surface turns it as the mouse's drag does; a
// second finger meanwhile presses nothing.
TEST_F(TouchInputTest, AFingerDraggedOnTheTurningSurfaceTurnsTheGarage) {
    const PlacedElement* area = ScreenLayout::Hit(placed, {640, 460});
    ASSERT_NE(area, nullptr);
    ASSERT_EQ(area->object, surface->gameObject());
    Finger(SDL_FINGERDOWN, 3, Middle(area->rect));
    Finger(SDL_FINGERMOTION, 3, {Middle(area->rect).x + 40, Middle(area->rect).y}, {40, 0});
    Finger(SDL_FINGERDOWN, 4, {640, 160});
    Frame();
    EXPECT_NEAR(turned, 4, 0.01f);
    Finger(SDL_FINGERUP, 3, Middle(area->rect));
    Frame();
    EXPECT_EQ(clicks, 0) << "a second finger during the drag pressed a button";
}

}  // namespace

}  // namespace brenko
