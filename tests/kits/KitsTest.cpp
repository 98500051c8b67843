#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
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
    health.TakeDamage(400);
    EXPECT_FLOAT_EQ(health.value, 600);
    health.TakeDamage(5000);
    health.Kill();
    EXPECT_FLOAT_EQ(health.value, 0);
    EXPECT_EQ(deaths, 1);
    health.SetValue(2000);
    EXPECT_FLOAT_EQ(health.value, health.maxValue);
    health.Kill();
    EXPECT_EQ(deaths, 2);
}

TEST_F(KitsTest, OnlyTheActivePlayerVehicleWithItsEngineRunningDrivesFromTheAxes) {
    CarController& mine = Car("Mine");
    CarController& other = Car("Other");
    CarController::SetActivePlayerVehicle(&mine);
    engine.input.SetAxis("Vertical", 1);
    Frames(60);
    EXPECT_FLOAT_EQ(mine.speed, 0) << "engine off";

    mine.StartEngine();
    other.StartEngine();
    Frames(60);
    EXPECT_NEAR(mine.speed, mine.acceleration, 1);
    EXPECT_GT(mine.transform().position().z, 1.0f);
    EXPECT_FLOAT_EQ(other.speed, 0);
    EXPECT_EQ(other.transform().position(), (Vec3{0, 0, 0}));

    mine.KillEngine();
    EXPECT_FALSE(mine.engineRunning());
    EXPECT_FLOAT_EQ(mine.speed, 0);
}

TEST_F(KitsTest, AReportedSpeedStaysWhileNobodyDrives) {
    CarController& car = Car("Car");
    CarController::SetActivePlayerVehicle(&car);
    car.StartEngine(true);
    car.speed = 85;
    Frames(30);
    EXPECT_FLOAT_EQ(car.speed, 85);
}

TEST_F(KitsTest, TheFollowCameraStaysBehindItsTarget) {
    CarController& car = Car("Car");
    car.transform().SetPose({{10, 0, 5}, Quat::Euler({0, 90, 0})});
    CarCamera& camera = engine.CreateObject("Camera")->AddComponent<CarCamera>();
    camera.SetTarget(&car);
    Frames(1);
    Vec3 at = camera.transform().position();
    EXPECT_NEAR(at.x, 10 - camera.distance, 1e-3);
    EXPECT_NEAR(at.y, camera.height, 1e-3);
    EXPECT_NEAR(at.z, 5, 1e-3);
}

}  // namespace
}  // namespace brenko
