/*
 * Checks the drawn interface by counting pixels on an off-screen canvas, and checks its input by
 * feeding hand-made SDL events to a pointer handler. The two halves meet in the list of placed
 * elements: Draw returns where the frame put them, and the event helpers pass that list on, so a
 * test has to build its objects and draw before it can click, drag or type. Callbacks on the
 * objects record what arrived, in counters or lists that the test then compares. A separate
 * parameterised test draws an engine over a settings store that keeps nothing and looks for a
 * warning.
 */
#include <gtest/gtest.h>

#include <limits>

#include <SDL_ttf.h>

#include "FrontEndFixture.h"
#include "frontend/Painter.h"
#include "frontend/PointerInput.h"
#include "frontend/UiView.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/EventTrigger.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace brenko {

namespace {

// Where the layout's OkButton lands: 300 by 100 centred on (640, 360), so its left edge is 640 -
// 150 = 490 and its top is 360 - 50 = 310. It has to change together with the entry given to
// UseLayout in the constructor.
const SDL_FRect kButtonRect{490, 310, 300, 100};

class UiDrawingTest : public FrontEndFixture {
protected:
    // Only OkButton has a layout entry here. Tests about a slider or an input field call UseLayout
    // again, and others use names without an entry on purpose.
    UiDrawingTest() { UseLayout({Placed("OkButton", {0, 0}, {300, 100}, "OK")}); }

    GameObject* AddButton(GameObject* parent, const std::string& name) {
        GameObject* o = engine.CreateObject(name, parent);
        o->AddComponent<Button>().onClick.push_back([this] { ++clicks; });
        return o;
    }

    // Sends a left press with no release and returns how many callbacks it set off, as the
    // difference in the shared counter. The count therefore stays right when one test clicks
    // several times.
    int Click(SDL_FPoint at, const std::vector<PlacedElement>& placed) {
        SDL_Event down{};
        down.type = SDL_MOUSEBUTTONDOWN;
        down.button.button = SDL_BUTTON_LEFT;
        down.button.x = int(at.x);
        down.button.y = int(at.y);
        int before = clicks;
        pointer.Handle(down, engine, nullptr, placed, kWindow);
        return clicks - before;
    }

    // SDL_Event is a union, so the position must go into the member that matches the type: motion
    // for a move, button for a press or release. The relative motion stays zero, which is why the
    // drag test builds its own move event.
    void Send(Uint32 type, SDL_FPoint at, const std::vector<PlacedElement>& placed) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) e.motion.x = int(at.x), e.motion.y = int(at.y);
        else e.button.button = SDL_BUTTON_LEFT, e.button.x = int(at.x), e.button.y = int(at.y);
        pointer.Handle(e, engine, nullptr, placed, kWindow);
    }

    // SDL carries typed text in a fixed array inside the event, so the copy is bounded by that
    // array and longer text would be cut short.
    void Typed(const char* text, const std::vector<PlacedElement>& placed) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        SDL_strlcpy(e.text.text, text, sizeof e.text.text);
        pointer.Handle(e, engine, nullptr, placed, kWindow);
    }

    void Backspace(const std::vector<PlacedElement>& placed) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_BACKSPACE;
        pointer.Handle(e, engine, nullptr, placed, kWindow);
    }

    // Shared by the buttons AddButton makes, so it tells how many callbacks ran but not whose.
    int clicks = 0;
    PointerInput pointer;
};

TEST_F(UiDrawingTest, ShownButtonDrawsItsLabelInsideItsRectangle) {
    AddButton(Canvas(), "OkButton");
    Draw();
    EXPECT_GT(Count(kButtonRect, true, Whitish), 40);
    EXPECT_EQ(Count(kButtonRect, false, Whitish), 0);
}

// A locked option's button shows its padlock and, under its name, the
// price its lock carries; bought (the lock off), the price and the padlock go.
TEST_F(UiDrawingTest, ALockedOptionShowsItsPriceUnderItsNameUntilItsLockGoes) {
    GameObject* button = AddButton(Canvas(), "OkButton");
    GameObject* lock = engine.CreateObject("CometRimLock2", button);
    // The price hangs under the lock, not under the button, so switching the lock off hides it
    // too, while the name, a child of the button, stays.
    engine.CreateObject("CometRimPrice2", lock)->AddComponent<Text>().text = "400";
    engine.CreateObject("CometRimName2", button)->AddComponent<Text>().text = "Star";
    // The lower 45 percent of the button, y 365 to 410, where the price belongs; the corner below
    // is the top right 30 by 30 pixels, from x 760.
    SDL_FRect lower{kButtonRect.x, kButtonRect.y + kButtonRect.h * 0.55f, kButtonRect.w, kButtonRect.h * 0.45f};
    SDL_FRect corner{kButtonRect.x + kButtonRect.w - 30, kButtonRect.y, 30, 30};
    auto dark = [](Colour c) { return c.r < 40 && c.g < 40 && c.b < 40; };
    // The limit on blue keeps white lettering from counting as the coin.
    auto coin = [](Colour c) { return c.r > 220 && c.g > 170 && c.b < 110; };

    Draw();
    EXPECT_GT(Count(lower, true, coin), 20) << "no price with its coin under the name";
    EXPECT_GT(Count(lower, true, Whitish), 20);
    EXPECT_GT(Count(corner, true, dark), 20) << "no padlock";
    lock->SetActive(false);
    // Wipes the first picture so that its coin and padlock cannot be counted again. Black itself
    // passes the dark test, so the zero expected in the corner also needs the second drawing to
    // paint over that corner entirely.
    canvas.painter().Clear({0, 0, 0});
    Draw();
    EXPECT_EQ(Count(kButtonRect, true, coin), 0);
    EXPECT_EQ(Count(corner, true, dark), 0);
    EXPECT_GT(Count(kButtonRect, true, Whitish), 40) << "the name went too";
}

// A line whose end is no number or far past the screen draws nothing of
// the kind and converts no such number to pixels (the sanitizer build
// checks the conversion); a normal line still draws.
TEST_F(UiDrawingTest, ALineToNoNumberOrFarAwayIsDrawnWithoutConvertingIt) {
    // Casting a float that is NaN, infinite or beyond the int range to int is undefined behaviour
    // in C++. The third end point, 3e38, is still a finite float, so a check for finiteness alone
    // would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (SDL_FPoint to : {SDL_FPoint{nan, nan}, SDL_FPoint{inf, 0}, SDL_FPoint{3e38f, -3e38f}})
        canvas.painter().Line({10, 10}, to, {255, 255, 255}, 4);
    // Removes whatever the odd lines left, so that the count below comes from the normal line
    // alone.
    canvas.painter().Clear({0, 0, 0});
    canvas.painter().Line({10, 100}, {300, 100}, {255, 255, 255}, 4);
    EXPECT_GT(Count({10, 90, 290, 20}, true, Whitish), 100);
}

TEST_F(UiDrawingTest, HiddenButtonDrawsNothing) {
    GameObject* canvasObject = Canvas();
    // The reference picture gets its own canvas and renderer and is drawn after the UI canvas
    // exists but before the button does, so the button is the only thing that can make the two
    // pictures differ.
    OffscreenCanvas before{kWindow, font};
    FrameRenderer(layout, look, boards).Draw(before.painter(), engine, nullptr);
    AddButton(canvasObject, "OkButton")->SetActive(false);
    Draw();
    // The same picture as before the button was made.
    int differing = 0;
    for (int y = 0; y < kWindow.y; ++y)
        for (int x = 0; x < kWindow.x; ++x) {
            Colour a = canvas.PixelAt(x, y), b = before.PixelAt(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(Count(kButtonRect, true, Whitish), 0);
}

// One press and the clicks it should cause. Interactable is set before the frame is drawn, shown
// only afterwards.
struct ClickCase {
    const char* name;
    SDL_FPoint at;
    bool interactable;
    bool shown;
    int clicks;
};

class ClickTest : public UiDrawingTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickTest, OnlyAShownInteractableButtonUnderThePointerTakesTheClick) {
    const ClickCase& c = GetParam();
    GameObject* button = AddButton(Canvas(), "OkButton");
    button->GetComponent<Button>()->interactable = c.interactable;
    // The list is taken while the button is still shown, and the button is hidden after that. In
    // the HiddenSinceTheFrame case the press thus lands on a rectangle that is out of date, and
    // the handler must look at the object's present state, not only at the list.
    std::vector<PlacedElement> placed = Draw();
    button->SetActive(c.shown);
    EXPECT_EQ(Click(c.at, placed), c.clicks);
}

// The corner cases sit one pixel either side of the edge: the rectangle starts at (490, 310), so
// (491, 311) hits and x 489 misses.
INSTANTIATE_TEST_SUITE_P(Pointer, ClickTest,
                         ::testing::Values(ClickCase{"AtTheCentre", {640, 360}, true, true, 1},
                                           ClickCase{"JustInsideTheCorner", {491, 311}, true, true, 1},
                                           ClickCase{"JustOutside", {489, 360}, true, true, 0},
                                           ClickCase{"FarAway", {100, 650}, true, true, 0},
                                           ClickCase{"NotInteractable", {640, 360}, false, true, 0},
                                           ClickCase{"HiddenSinceTheFrame", {640, 360}, true, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawingTest, ButtonsTheLayoutDoesNotKnowAreStackedApartOnScreenAndClickable) {
    GameObject* canvasObject = Canvas();
    for (const char* name : {"FirstNewButton", "SecondNewButton", "ThirdNewButton"}) AddButton(canvasObject, name);
    std::vector<PlacedElement> placed = Draw();
    ASSERT_EQ(placed.size(), 3u);
    SDL_FRect screen{0, 0, float(kWindow.x), float(kWindow.y)};
    for (size_t i = 0; i < placed.size(); ++i) {
        SDL_FRect both;
        // The overlap with the screen is as wide and as high as the element only when no part of
        // it sticks out.
        EXPECT_TRUE(SDL_IntersectFRect(&placed[i].rect, &screen, &both) && both.w == placed[i].rect.w &&
                    both.h == placed[i].rect.h)
            << placed[i].object->name << " is off screen";
        // Starting at i + 1 compares a pair once and never an element with itself.
        for (size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(SDL_HasIntersectionF(&placed[i].rect, &placed[j].rect))
                << placed[i].object->name << " overlaps " << placed[j].object->name;
        SDL_FRect r = placed[i].rect;
        EXPECT_EQ(Click({r.x + r.w / 2, r.y + r.h / 2}, placed), 1) << placed[i].object->name;
    }
}

// A wrapped text never leaves its last word alone on a line when the word
// before it fits there too: at a width that leaves "it." alone, the
// splash's line ends "Own it.".
TEST_F(UiDrawingTest, AWrappedTextKeepsItsLastTwoWordsTogether) {
    struct Case {
        std::string text, widthOf;
        std::vector<std::string> lines;
    };
    // The width is that of a sample text, not a number of pixels, so the cases hold whatever the
    // font's metrics are. "Get to your car and" fits on a line and would leave "go" alone, so
    // "and" moves down with it. "Brenko walks" has room for one word a line, so its two words must
    // part.
    const std::vector<Case> cases{
        {"Drive the city. Walk it. Own it.", "Drive the city. Walk it. Own", {"Drive the city. Walk it.", "Own it."}},
        {"Get to your car and go", "Get to your car and", {"Get to your car", "and go"}},
        {"Brenko walks", "Brenko", {"Brenko", "walks"}},
        {"Drive the city.", "Drive the city.", {"Drive the city."}},
    };
    TTF_Font* sized = font.AtSize(26);
    // Measured with the same sized font that does the wrapping; the extra pixel keeps a text
    // exactly as wide as the limit from failing to fit.
    for (const Case& c : cases) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(sized, c.widthOf.c_str(), &w, &h), 0);
        EXPECT_EQ(Painter::Lines(sized, c.text, float(w) + 1), c.lines) << c.text;
    }
}

TEST_F(UiDrawingTest, TheLayoutsLabelNamesAButtonElseItsNameInWords) {
    GameObject* button = AddButton(Canvas(), "OkButton");
    std::vector<PlacedElement> placed = Draw();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(UiView::LabelOf(placed[0]), "OK");
    // The new name has no layout entry, so the label falls back to the words of the name, without
    // "Button". The Words checks show that the word also goes when a number follows it, and that
    // numbers stand apart.
    button->name = "SettingsBackButton";
    placed = Draw();
    EXPECT_EQ(UiView::LabelOf(placed[0]), "Settings Back");
    EXPECT_EQ(UiView::Words("Level2Button"), "Level 2");
    EXPECT_EQ(UiView::Words("AvatarButton3"), "Avatar 3");
    EXPECT_EQ(UiView::Words("Mission0Opening"), "Mission 0 Opening");
}

// The slider spans x 440 to 840 on screen.
TEST_F(UiDrawingTest, ASliderFollowsThePointerWhileTheButtonIsHeld) {
    UseLayout({Placed("VolumeSlider", {0, 0}, {400, 40})});
    Slider& slider = engine.CreateObject("VolumeSlider", Canvas())->AddComponent<Slider>();
    int changes = 0;
    slider.onValueChanged.push_back([&](float) { ++changes; });
    std::vector<PlacedElement> placed = Draw();
    // (540 - 440) / 400 gives 0.25. The move to (900, 300) is past the right end and above the
    // slider, yet the held slider still follows and stops at 1.
    Send(SDL_MOUSEBUTTONDOWN, {540, 360}, placed);
    EXPECT_NEAR(slider.value, 0.25f, 0.01f);
    Send(SDL_MOUSEMOTION, {900, 300}, placed);
    EXPECT_FLOAT_EQ(slider.value, 1);
    Send(SDL_MOUSEBUTTONUP, {900, 300}, placed);
    // Would pull the value to 0 if the slider were still held after the release; the two changes
    // counted are the press and the one drag.
    Send(SDL_MOUSEMOTION, {440, 360}, placed);
    EXPECT_FLOAT_EQ(slider.value, 1);
    EXPECT_EQ(changes, 2);
}

TEST_F(UiDrawingTest, AnInputFieldTakesTypedTextOnlyWhileItIsPicked) {
    UseLayout({Placed("NameInput", {0, 0}, {400, 60})});
    InputField& field = engine.CreateObject("NameInput", Canvas())->AddComponent<InputField>();
    std::vector<std::string> seen;
    field.onValueChanged.push_back([&](const std::string& text) { seen.push_back(text); });
    std::vector<PlacedElement> placed = Draw();
    // Nothing is picked yet, so the text is dropped without a callback, which is why "x" does not
    // appear in the list of seen values.
    Typed("x", placed);
    EXPECT_EQ(field.text, "");
    Send(SDL_MOUSEBUTTONDOWN, {640, 360}, placed);
    EXPECT_EQ(pointer.focused(engine), field.gameObject());
    Typed("Mi", placed);
    // The accented letter is two bytes in UTF-8. Backspace must take both away, leaving "Mir" and
    // not a broken half character.
    Typed("r\xc3\xa9", placed);
    Backspace(placed);
    EXPECT_EQ(field.text, "Mir");
    EXPECT_EQ(seen, (std::vector<std::string>{"Mi", "Mir\xc3\xa9", "Mir"}));
    // A press outside the field, which spans x 440 to 840 and y 330 to 390, drops the focus, so
    // the "a" typed next goes nowhere.
    Send(SDL_MOUSEBUTTONDOWN, {100, 100}, placed);
    Typed("a", placed);
    EXPECT_EQ(field.text, "Mir");
    EXPECT_EQ(pointer.focused(engine), nullptr);
}

// A drag on the drag surface reaches its bindings as the runner's `drag`
// does: begin once, the pointer's motion on the mouse axes, end once.
TEST_F(UiDrawingTest, ADragOnTheDragSurfaceMovesTheMouseAxesUntilReleased) {
    EventTrigger& surface = engine.CreateObject("OrbitSurface", Canvas())->AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    surface.onBeginDrag.push_back([&] { calls.push_back("begin"); });
    // Records the axis times ten as a whole number: 30 pixels of motion give an axis value of 3,
    // written as "drag 30".
    surface.onDrag.push_back([&] { calls.push_back("drag " + std::to_string(int(engine.input.GetAxis("Mouse X") * 10))); });
    surface.onEndDrag.push_back([&] { calls.push_back("end"); });
    std::vector<PlacedElement> placed = Draw();
    Send(SDL_MOUSEBUTTONDOWN, {300, 300}, placed);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.xrel = 30;
    pointer.Handle(move, engine, nullptr, placed, kWindow);
    // EndFrame comes before the engine's frame, the same order the window's frames use. The second
    // pair has no new motion and must report 0, since an axis left at 3 would keep turning the
    // surface under a resting pointer.
    pointer.EndFrame(engine);
    engine.Frame(1.0 / 60);
    pointer.EndFrame(engine);
    engine.Frame(1.0 / 60);
    Send(SDL_MOUSEBUTTONUP, {330, 300}, placed);
    pointer.EndFrame(engine);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "drag 30", "drag 0", "end"}));
}

}  // namespace

}  // namespace brenko

namespace brenko {
namespace {

// A store that keeps nothing (the disk full, the file read-only, no store at
// all) is shown to the player; a store that keeps everything shows nothing.
class StoreWarningTest : public FrontEndFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(StoreWarningTest, ThePlayerIsToldWhileProgressIsNotSaved) {
    bool keeps = GetParam();
    // An engine of its own, because the fixture's engine is not the one whose store varies here.
    Engine store{std::make_unique<MemorySettings>(keeps ? MemorySettings::Role::TheStore
                                                        : MemorySettings::Role::FallbackKeepingNothing)};
    renderer->Draw(canvas.painter(), store, nullptr);
    auto reddish = [](Colour c) { return c.r > 120 && c.g < 60 && c.b < 60; };
    SDL_FRect bottom{0, kWindow.y * 0.75f, float(kWindow.x), kWindow.y * 0.25f};
    // One comparison covers both directions: a failing store must put more than 1000 reddish
    // pixels in the bottom quarter, and a keeping store must not.
    EXPECT_EQ(Count(bottom, true, reddish) > 1000, !keeps);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreWarningTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "KeepsEverything" : "KeepsNothing"; });

}  // namespace
}  // namespace brenko
