#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/KeyControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
#include "platform/kits/CarController.h"
#include "scenes/Scenes.h"

namespace brenko {

namespace {

// The walking player: the shown object tagged "Player" that is no car.
class WalkFixture : public ::testing::Test {
protected:
    WalkFixture() {
        RegisterTypes();
        walker = engine.CreateObject("Walker");
        walker->tag = "Player";
    }

    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* walker;
};

struct WalkCase {
    const char* name;
    float yaw, throttle, steering;
    Vec3 moved;
    float turnedDegrees;
};

class WalkTest : public WalkFixture, public ::testing::WithParamInterface<WalkCase> {};

// The walking player goes straight on along its heading and turns by the
// steering axis; its rig moves as one.
TEST_P(WalkTest, TheWalkerMovesAlongItsHeading) {
    const WalkCase& c = GetParam();
    GameObject* rig = engine.CreateObject("Rig");
    walker->SetParent(rig);
    rig->transform.localRotation = Quat::Euler({0, c.yaw, 0});
    ASSERT_EQ(KeyControls::Walker(engine), walker);
    KeyControls::Walk(*walker, c.throttle, c.steering, 1.0);
    Vec3 at = rig->transform.position();
    EXPECT_NEAR(at.x, c.moved.x, 0.05f);
    EXPECT_NEAR(at.z, c.moved.z, 0.05f);
    EXPECT_NEAR(Quat::Angle(rig->transform.rotation(), Quat::Euler({0, c.yaw, 0})), c.turnedDegrees, 0.1f);
}

constexpr float kWalk = KeyControls::kWalkMetresPerSecond;

INSTANTIATE_TEST_SUITE_P(
    Keys, WalkTest,
    ::testing::Values(WalkCase{"NorthAhead", 0, 1, 0, {0, 0, kWalk}, 0},
                      WalkCase{"EastAhead", 90, 1, 0, {kWalk, 0, 0}, 0},
                      WalkCase{"BackingUp", 0, -1, 0, {0, 0, -kWalk}, 0},
                      WalkCase{"TurningOnTheSpot", 0, 0, 0.5f, {0, 0, 0}, KeyControls::kTurnDegreesPerSecond / 2},
                      WalkCase{"StandingStill", 45, 0, 0, {0, 0, 0}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A character standing far from its rig's root turns where it stands and
// then walks the way it faces, not round the root.
TEST_F(WalkFixture, AWalkerAwayFromItsRigsRootTurnsOnTheSpot) {
    GameObject* rig = engine.CreateObject("Rig");
    walker->SetParent(rig);
    walker->transform.localPosition = {100, 0, 50};
    KeyControls::Walk(*walker, 0, 0.5f, 1.0);
    Vec3 at = walker->transform.position();
    EXPECT_NEAR(at.x, 100, 0.01f);
    EXPECT_NEAR(at.z, 50, 0.01f);
    KeyControls::Walk(*walker, 1, 0, 1.0);
    Vec3 facing = walker->transform.rotation().Rotate({0, 0, 1});
    Vec3 moved = walker->transform.position() - at;
    EXPECT_NEAR(moved.x, facing.x * KeyControls::kWalkMetresPerSecond, 0.01f);
    EXPECT_NEAR(moved.z, facing.z * KeyControls::kWalkMetresPerSecond, 0.01f);
}

// Parked player vehicles carry the "Player" tag too: the walker is the one
// that is no car, wherever the cars come in the scene.
TEST_F(WalkFixture, TheWalkerIsThePlayerTaggedObjectThatIsNoCar) {
    walker->tag = "Untagged";
    GameObject* car = engine.CreateObject("ParkedCar");
    car->tag = "Player";
    car->AddComponent<CarController>();
    GameObject* brenko = engine.CreateObject("Brenko");
    brenko->tag = "Player";
    EXPECT_EQ(KeyControls::Walker(engine), brenko);
}

}  // namespace

}  // namespace brenko
