// The garage camera's orbit: the angle clamp, the idle circling, the drag
// and its pitch limits, and the glide toward the goal pose.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/ui/EventTrigger.h"
#include "world/MouseOrbitScript.h"

namespace brenko {

namespace {

struct ClampCase {
    // The limits may come in either order, as the last cases show.
    float angle, min, max, expected;
};

class ClampAngleTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampAngleTest, WrapsOnceEachWayThenClamps) {
    const ClampCase& c = GetParam();
    EXPECT_FLOAT_EQ(MouseOrbitScript::ClampAngle(c.angle, c.min, c.max), c.expected);
}

// Worked through: -400 + 360 = -40 and 400 - 360 = 40 lie inside their limits, while -800 + 360 =
// -440 is still below -20 and so gives -20. -35 and 95 are within one turn of zero, so they are
// not wrapped and go to the nearer limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampAngleTest,
    ::testing::Values(ClampCase{-400, -360, 360, -40}, ClampCase{400, -360, 360, 40}, ClampCase{370, -20, 80, 10},
                      ClampCase{-35, -20, 80, -20}, ClampCase{95, -20, 80, 80}, ClampCase{30, -20, 80, 30},
                      // Wrapped only once: still below min after it.
                      ClampCase{-800, -20, 80, -20},
                      // Min above max: below min gives min, at or above min gives max.
                      ClampCase{5, 10, 0, 10}, ClampCase{10, 10, 0, 0}, ClampCase{50, 10, 0, 0}));

// A camera orbiting a target at (0, 1, 0), on a scene with one drag surface.
class MouseOrbitScriptTest : public ::testing::Test {
protected:
    // No frame runs here, so each test chooses the length of the first one, in which the orbit
    // takes pitch 10 and yaw 30 from this pose.
    MouseOrbitScriptTest() {
        Engine::BuildScope scope(engine);
        surface = &engine.CreateObject("DragSurface")->AddComponent<EventTrigger>();
        GameObject* target = engine.CreateObject("Target");
        target->transform.SetPosition({0, 1, 0});
        GameObject* camera = engine.CreateObject("Camera");
        camera->transform.SetPose({{0, 3, -10}, Quat::Euler({10, 30, 0})});
        orbit = &camera->AddComponent<MouseOrbitScript>();
        orbit->target = target;
    }

    void Frames(int count, double seconds = 1.0 / 60) {
        for (int i = 0; i < count; ++i) engine.Frame(seconds);
    }

    Transform& camera() { return orbit->gameObject()->transform; }

    Engine engine{std::make_unique<MemorySettings>()};
    EventTrigger* surface = nullptr;
    MouseOrbitScript* orbit = nullptr;
};

TEST_F(MouseOrbitScriptTest, StartTakesTheCameraAnglesAndListensOnTheDragSurface) {
    // Set to something else first, so that the check for 1 at the end shows the frame changed it.
    engine.time.timeScale = 0.5f;
    Frames(1);
    EXPECT_NEAR(orbit->y, 10, 1e-3);
    // The first frame also makes one idle step of 0.05, so the yaw is already past the camera's
    // 30.
    EXPECT_NEAR(orbit->x, 30 + 0.05, 1e-3);
    EXPECT_EQ(surface->onDrag.size(), 1u);
    EXPECT_EQ(surface->onEndDrag.size(), 1u);
    EXPECT_EQ(engine.time.timeScale, 1);
}

// A scene without a drag surface is a scene error: said once, in the log,
// and the camera still circles.
TEST(MouseOrbitScriptAlone, WithoutADragSurfaceSaysSoAndStillCircles) {
    Engine engine{std::make_unique<MemorySettings>()};
    auto& orbit = engine.CreateObject("Camera")->AddComponent<MouseOrbitScript>();
    orbit.target = engine.CreateObject("Target");
    engine.Frame(1.0 / 60);
    // Taken after the first frame, so the comparison shows circling in the second and not the
    // starting angle being set.
    float before = orbit.x;
    engine.Frame(1.0 / 60);
    ASSERT_EQ(engine.log.lines().size(), 1u);
    EXPECT_EQ(engine.log.lines()[0].level, Log::Level::Error);
    EXPECT_EQ(engine.log.lines()[0].text, "MouseOrbitScript on Camera: the scene has no drag surface");
    EXPECT_NE(orbit.x, before);
}

TEST_F(MouseOrbitScriptTest, IdleCirclesAFixedStepPerFrameWhateverTheFrameTime) {
    Frames(1);
    float x = orbit->x;
    Frames(10, 1.0 / 60);
    // These frames last three times as long; a step scaled by time would give 1.5 degrees here
    // instead of 0.5, for a total of 2 and not 1.
    Frames(10, 1.0 / 20);
    EXPECT_NEAR(orbit->x - x, 20 * 0.05, 1e-3);
    EXPECT_NEAR(orbit->y, 10, 1e-3);
}

TEST_F(MouseOrbitScriptTest, DragTurnsPerFrameAndKeepsThePitchWithinItsLimits) {
    Frames(1);
    float x = orbit->x;
    // The delta holds for each frame until the next call. Pitch runs 10, -2, -14 and then -26,
    // held at -20; yaw gains just 3 x 10, so no idle step is added during a drag.
    engine.input.BeginDrag(2, 5);  // 10 degrees of yaw and -12 of pitch a frame
    Frames(3);
    EXPECT_TRUE(orbit->isDrag);
    EXPECT_NEAR(orbit->x - x, 30, 1e-3);
    EXPECT_FLOAT_EQ(orbit->y, -20);
    // From -20 the pitch goes to 28, 76 and then 124, held at 80.
    engine.input.BeginDrag(0, -20);  // +48 a frame
    Frames(3);
    EXPECT_FLOAT_EQ(orbit->y, 80);
    engine.input.EndDrag();
    Frames(1);
    EXPECT_FALSE(orbit->isDrag);
    ASSERT_FALSE(engine.log.lines().empty());
    EXPECT_EQ(engine.log.lines().back().text, "Drag");
}

// The glide covers 15 times the frame time as a share of the way, at most all of it: 15 x 0.1 =
// 1.5, so the camera lands on the goal in one frame.
TEST_F(MouseOrbitScriptTest, ATenthOfASecondReachesTheGoalPoseAtOnce) {
    Frames(1, 0.1);
    EXPECT_NEAR((camera().position() - orbit->position).Length(), 0, 1e-4);
    EXPECT_NEAR(Quat::Angle(camera().rotation(), orbit->rotation), 0, 1e-2);
    Vec3 away = camera().position() - Vec3{0, 1, 0};
    EXPECT_NEAR(away.Length(), orbit->distance, 1e-3);
}

TEST_F(MouseOrbitScriptTest, ShortFramesGlidePartWayToTheGoal) {
    Frames(1, 1.0 / 60);
    Vec3 start{0, 3, -10};
    float whole = (orbit->position - start).Length();
    float left = (orbit->position - camera().position()).Length();
    // One frame of 1/60 s covers 15/60, a quarter of the way, and leaves three quarters.
    EXPECT_NEAR(left, whole * (1 - 15.0f / 60), 1e-2);
}

TEST_F(MouseOrbitScriptTest, ADisabledOrbitKeepsItsAnglesAndGoesOnFromThem) {
    Frames(1);
    orbit->SetEnabled(false);
    float x = orbit->x;
    Frames(5);
    EXPECT_FLOAT_EQ(orbit->x, x);
    orbit->SetEnabled(true);
    Frames(1);
    // One step from the kept yaw: the five missed frames are not made up, which would give 0.30.
    EXPECT_NEAR(orbit->x - x, 0.05, 1e-4);
}

}  // namespace
}  // namespace brenko
