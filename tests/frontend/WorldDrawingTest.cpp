#include <gtest/gtest.h>

#include <cmath>

#include "FrontEndFixture.h"
#include "frontend/Painter.h"
#include "frontend/WorldSprites.h"
#include "platform/engine/Camera.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

struct HeadingCase {
    const char* name;
    float yawDegrees;
    // Where the front of the car points on screen (north is up).
    float screenX, screenY;
};

class HeadingTest : public FrontEndFixture, public ::testing::WithParamInterface<HeadingCase> {};

// The body's long side and the windscreen at its front follow the car's
// rotation.
TEST_P(HeadingTest, TheCarsDrawnHeadingFollowsItsRotation) {
    const HeadingCase& c = GetParam();
    GameObject* car = engine.CreateObject("HeadingCar");
    car->transform.localPosition = {10, 0, -5};
    car->transform.localRotation = Quat::Euler({0, c.yawDegrees, 0});
    WorldCamera camera{car->transform.position(), 30, false, kWindow};
    canvas.painter().Clear({0, 0, 0});
    WorldSprites::Vehicle(canvas.painter(), camera, *car);

    Colour body = Colour::FromName(car->name), windscreen{30, 45, 70};
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, sx = 0, sy = 0;
    int glass = 0;
    for (int y = 0; y < kWindow.y; ++y)
        for (int x = 0; x < kWindow.x; ++x) {
            Colour p = canvas.PixelAt(x, y);
            if (p.r == body.r && p.g == body.g && p.b == body.b) {
                minX = std::min(minX, float(x)), maxX = std::max(maxX, float(x));
                minY = std::min(minY, float(y)), maxY = std::max(maxY, float(y));
            }
            if (p.r == windscreen.r && p.g == windscreen.g && p.b == windscreen.b) sx += float(x), sy += float(y), ++glass;
        }
    ASSERT_GT(glass, 0);
    float w = maxX - minX, h = maxY - minY;
    bool alongY = std::fabs(c.screenY) > 0.5f;
    EXPECT_GT(alongY ? h : w, 1.5f * (alongY ? w : h)) << "the body lies across its heading";
    float dx = sx / float(glass) - float(kWindow.x) / 2, dy = sy / float(glass) - float(kWindow.y) / 2;
    EXPECT_GT(dx * c.screenX + dy * c.screenY, 10) << "the windscreen is not at the front";
}

INSTANTIATE_TEST_SUITE_P(Yaw, HeadingTest,
                         ::testing::Values(HeadingCase{"North", 0, 0, -1}, HeadingCase{"East", 90, 1, 0},
                                           HeadingCase{"South", 180, 0, 1}, HeadingCase{"West", 270, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class WorldCameraTest : public FrontEndFixture {
protected:
    GameObject* At(const std::string& name, Vec3 at) {
        GameObject* o = engine.CreateObject(name);
        o->transform.localPosition = at;
        return o;
    }
};

// The view follows what the player sees through: no camera, no world; the
// follow camera's car with the driving zoom; else the player on foot.
TEST_F(WorldCameraTest, TheViewCentresOnTheActiveCamerasTarget) {
    EXPECT_FALSE(WorldCamera::Of(engine, look, kWindow).has_value());

    GameObject* walker = At("Walker", {3, 0, 4});
    walker->tag = "Player";
    GameObject* onFoot = At("PersonCamera", {50, 5, 50});
    onFoot->AddComponent<Camera>();
    auto view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{3, 0, 4}));
    EXPECT_FLOAT_EQ(view->pixelsPerMetre, look.walkingZoom);

    GameObject* car = At("Car", {-20, 0, 7});
    CarController& controller = car->AddComponent<CarController>();
    GameObject* follow = At("FollowCamera", {0, 3, 0});
    follow->AddComponent<Camera>();
    follow->AddComponent<CarCamera>().SetTarget(&controller);
    view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_TRUE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{-20, 0, 7}));
    EXPECT_FLOAT_EQ(view->pixelsPerMetre, look.drivingZoom);

    follow->SetActive(false);
    view = WorldCamera::Of(engine, look, kWindow);
    ASSERT_TRUE(view.has_value());
    EXPECT_FALSE(view->driving);
    EXPECT_EQ(view->centre, (Vec3{3, 0, 4}));
}

}  // namespace

}  // namespace brenko
