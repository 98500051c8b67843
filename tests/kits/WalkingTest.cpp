#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CharacterWalker.h"
#include "platform/kits/Health.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kPerSecond = 60;

// A walking rig as the play scene builds it: a root holding the character,
// who carries the walking and a body of the physics step.
class WalkingTest : public ::testing::Test {
protected:
    WalkingTest() {
        character->AddComponent<Rigidbody>().freezeRotation = true;
        character->AddComponent<CharacterWalker>();
    }
    void Hold(float vertical, float horizontal) {
        engine.input.SetAxis("Vertical", vertical);
        engine.input.SetAxis("Horizontal", horizontal);
    }
    void Seconds(double seconds) {
        for (int i = 0; i < int(seconds * kPerSecond + 0.5); ++i) engine.Frame(kFrame);
    }
    CharacterWalker& walker() { return *character->GetComponent<CharacterWalker>(); }

    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* rig = engine.CreateObject("Rig");
    GameObject* character = engine.CreateObject("Character", rig);
};

struct WalkCase {
    const char* name;
    float yaw, vertical, horizontal;
    Vec3 heading;  // the way it faces
    float turnedDegrees;
};

class WalkTest : public WalkingTest, public ::testing::WithParamInterface<WalkCase> {};

// "Vertical" walks it the way it faces, "Horizontal" turns it; the rig
// comes along as one.
TEST_P(WalkTest, TheAxesWalkAndTurnTheCharacter) {
    const WalkCase& c = GetParam();
    rig->transform.localRotation = Quat::Euler({0, c.yaw, 0});
    Hold(c.vertical, c.horizontal);
    Seconds(1);
    Vec3 at = character->transform.position();
    // The first frame's velocity moves it at the next step.
    float metres = walker().SpeedFor(c.vertical) * float(1 - kFrame);
    EXPECT_NEAR(at.x, c.heading.x * metres, 0.01f);
    EXPECT_NEAR(at.z, c.heading.z * metres, 0.01f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(Quat::Angle(character->transform.rotation(), Quat::Euler({0, c.yaw, 0})), c.turnedDegrees, 0.5f);
    EXPECT_EQ(character->transform.localPosition, (Vec3{0, 0, 0})) << "the rig was left behind";
    EXPECT_NEAR((rig->transform.position() - at).Length(), 0, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Axes, WalkTest,
                         ::testing::Values(WalkCase{"NorthAhead", 0, 1, 0, {0, 0, 1}, 0},
                                           WalkCase{"EastAhead", 90, 1, 0, {1, 0, 0}, 0},
                                           WalkCase{"BackingUp", 0, -1, 0, {0, 0, 1}, 0},
                                           WalkCase{"Strolling", 180, 0.2f, 0, {0, 0, -1}, 0},
                                           WalkCase{"TurningOnTheSpot", 0, 0, 0.5f, {0, 0, 0}, 70},
                                           WalkCase{"StandingStill", 45, 0, 0, {0, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Any push on the stick walks at 2 to 6 m/s; none stands.
TEST_F(WalkingTest, EveryPushWalksAtTwoToSixMetresASecond) {
    EXPECT_EQ(walker().SpeedFor(0), 0);
    for (float stick : {0.01f, 0.3f, 1.0f, 5.0f}) {
        EXPECT_GE(walker().SpeedFor(stick), 2) << stick;
        EXPECT_LE(walker().SpeedFor(stick), 6) << stick;
        EXPECT_EQ(walker().SpeedFor(-stick), -walker().SpeedFor(stick)) << stick;
    }
    EXPECT_LT(walker().SpeedFor(0.3f), walker().SpeedFor(1));
}

// A character standing far from its rig's root turns where it stands and
// then walks the way it faces, not round the root.
TEST_F(WalkingTest, ACharacterAwayFromItsRigsRootTurnsOnTheSpot) {
    character->transform.localPosition = {100, 0, 50};
    Hold(0, 1);
    Seconds(0.5);
    Vec3 at = character->transform.position();
    EXPECT_NEAR(at.x, 100, 0.01f);
    EXPECT_NEAR(at.z, 50, 0.01f);
    Hold(1, 0);
    Seconds(1);
    Vec3 facing = character->transform.rotation().Rotate({0, 0, 1});
    Vec3 moved = character->transform.position() - at;
    EXPECT_NEAR(moved.x / facing.x, moved.z / facing.z, 0.01f);
    EXPECT_GT(moved.Length(), 2);
}

// Where the game puts the character, the rig follows; hidden or dead it
// does not walk.
TEST_F(WalkingTest, PlacedTheRigFollowsHiddenOrDeadItStands) {
    character->transform.SetPosition({20, 0, -5});
    Seconds(kFrame);
    EXPECT_NEAR((rig->transform.position() - Vec3{20, 0, -5}).Length(), 0, 1e-4f);
    EXPECT_EQ(character->transform.position(), (Vec3{20, 0, -5}));

    Hold(1, 1);
    rig->SetActive(false);
    Seconds(1);
    EXPECT_EQ(character->transform.position(), (Vec3{20, 0, -5}));
    rig->SetActive(true);
    Health& health = character->AddComponent<Health>();
    health.Kill();
    Seconds(1);
    EXPECT_NEAR((character->transform.position() - Vec3{20, 0, -5}).Length(), 0, 1e-4f);
}

}  // namespace
}  // namespace brenko
