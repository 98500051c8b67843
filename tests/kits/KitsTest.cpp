/*
 * Exercises the health and camera kits on an Engine with an in-memory settings store: how often a
 * death is reported, and where each camera stands relative to its target. The camera tests pose a
 * target, step at least one frame and then read the camera's position, because the move happens
 * during the frame. The health test steps no frames, as its calls take effect at once.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/kits/CameraController.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"
#include "platform/kits/Health.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

class KitsTest : public ::testing::Test {
protected:
    CarController& Car(const std::string& name) {
        return engine.CreateObject(name)->AddComponent<CarController>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    Engine engine{std::make_unique<MemorySettings>()};
};

TEST_F(KitsTest, ACharacterDiesOnceWhenItsHealthRunsOutAndAgainOnlyAfterRecovering) {
    Health& health = engine.CreateObject("Enemy")->AddComponent<Health>();
    int deaths = 0;
    health.onDeath = {[&] { ++deaths; }};
    // Health starts at 1000 here, so 400 damage leaves 600.
    health.TakeDamage(400);
    EXPECT_FLOAT_EQ(health.value, 600);
    // 5000 overshoots the remaining 600: the value stops at 0, and the Kill that follows adds no
    // second death.
    health.TakeDamage(5000);
    health.Kill();
    EXPECT_FLOAT_EQ(health.value, 0);
    EXPECT_EQ(deaths, 1);
    // 2000 is above the maximum and is cut to maxValue. Being above zero again re-arms the death
    // report.
    health.SetValue(2000);
    EXPECT_FLOAT_EQ(health.value, health.maxValue);
    health.Kill();
    EXPECT_EQ(deaths, 2);
}

TEST_F(KitsTest, TheFollowCameraStaysBehindItsTarget) {
    CarController& car = Car("Car");
    // A yaw of 90 degrees faces +x, so behind the car means a smaller x.
    car.transform().SetPose({{10, 0, 5}, Quat::Euler({0, 90, 0})});
    CarCamera& camera = engine.CreateObject("Camera")->AddComponent<CarCamera>();
    camera.SetTarget(&car);
    Frames(1);
    Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 10 - camera.distance, 1e-3);
    EXPECT_NEAR(at.y, camera.height, 1e-3);
    EXPECT_NEAR(at.z, 5, 1e-3);
}

// The on-foot camera stays behind the character it follows while it turns
// by itself, and where it was put while it does not.
TEST_F(KitsTest, TheOnFootCameraFollowsItsTargetWhileAutoRotating) {
    GameObject* walker = engine.CreateObject("Walker");
    walker->transform.SetPose({{3, 0, 4}, Quat::Euler({0, 180, 0})});
    CameraController& camera = engine.CreateObject("PersonCamera")->AddComponent<CameraController>();
    camera.target = walker;
    camera.autoRotate = false;
    camera.transform().SetPosition({50, 5, 50});
    Frames(1);
    EXPECT_EQ(camera.transform().position(), (Vec3{50, 5, 50}));
    camera.autoRotate = true;
    Frames(1);
    Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 3, 1e-3);
    EXPECT_NEAR(at.y, camera.height, 1e-3);
    // A yaw of 180 degrees faces -z, which puts the camera at a larger z.
    EXPECT_NEAR(at.z, 4 + camera.distance, 1e-3);
    walker->transform.SetPosition({-10, 0, 0});
    Frames(1);
    EXPECT_NEAR(camera.transform().position().x, -10, 1e-3);
}

}  // namespace
}  // namespace brenko
