#include <gtest/gtest.h>

#include "frontend/WindowFit.h"

namespace brenko {

namespace {

struct FitCase {
    const char* what;
    SDL_Point points, pixels;
    SDL_Rect picture;
};

// The picture keeps its 16:9 shape in any window, as large as it goes,
// centred between bars, in the window's pixels.
TEST(WindowFitTest, ThePictureKeepsItsShapeCentredBetweenBarsInTheWindowsPixels) {
    const FitCase cases[] = {
        {"the size asked for", {1280, 720}, {1280, 720}, {0, 0, 1280, 720}},
        {"a larger window of the same shape", {1920, 1080}, {1920, 1080}, {0, 0, 1920, 1080}},
        {"a square window: bars above and below", {1000, 1000}, {1000, 1000}, {0, 218, 1000, 563}},
        {"a tall strip: bars above and below", {200, 900}, {200, 900}, {0, 393, 200, 113}},
        {"a wide strip: bars left and right", {2000, 400}, {2000, 400}, {644, 0, 711, 400}},
        {"a high-density display, twice the pixels", {640, 360}, {1280, 720}, {0, 0, 1280, 720}},
        {"a window of one pixel", {1, 1}, {1, 1}, {0, 0, 1, 1}},
        {"a window of no size at all", {0, 0}, {0, 0}, {0, 0, 1, 1}},
        {"a window of 10,000 pixels", {10000, 10000}, {10000, 10000}, {0, 2187, 10000, 5625}},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowFit fit({1280, 720});
        fit.Fit(c.points, c.pixels);
        EXPECT_EQ(fit.picture().x, c.picture.x);
        EXPECT_EQ(fit.picture().y, c.picture.y);
        EXPECT_EQ(fit.picture().w, c.picture.w);
        EXPECT_EQ(fit.picture().h, c.picture.h);
    }
}

// A click and a finger at the same place of the window land on the same
// picture pixel: the picture's own corner, its middle, and a bar (off the
// picture), on a high-density display with bars beside the picture.
TEST(WindowFitTest, ClicksAndFingersLandOnThePicturesPixelsUnderThem) {
    WindowFit fit({1280, 720});
    fit.Fit({1000, 360}, {2000, 720});  // points; pixels: the picture is 1280x720 from x=360
    const std::pair<SDL_FPoint, SDL_FPoint> places[] = {
        {{180, 0}, {0, 0}}, {{500, 180}, {640, 360}}, {{90, 100}, {-180, 200}}};
    for (const auto& [window, picture] : places) {
        SDL_Event click{};
        click.type = SDL_MOUSEBUTTONDOWN;
        click.button.x = int(window.x), click.button.y = int(window.y);
        SDL_Event mapped = fit.InPicture(click);
        EXPECT_EQ(mapped.button.x, int(picture.x));
        EXPECT_EQ(mapped.button.y, int(picture.y));
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.x = window.x / 1000, finger.tfinger.y = window.y / 360;
        mapped = fit.InPicture(finger);
        EXPECT_NEAR(mapped.tfinger.x, picture.x, 0.01f);
        EXPECT_NEAR(mapped.tfinger.y, picture.y, 0.01f);
        SDL_FPoint back = fit.ToWindow(picture);
        EXPECT_NEAR(back.x, window.x, 0.01f);
        EXPECT_NEAR(back.y, window.y, 0.01f);
    }
    // The pointer's motion and a finger's are scaled to pixels too.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.xrel = 10, motion.motion.yrel = -4;
    SDL_Event mapped = fit.InPicture(motion);
    EXPECT_EQ(mapped.motion.xrel, 20);
    EXPECT_EQ(mapped.motion.yrel, -8);
}

}  // namespace

}  // namespace brenko
