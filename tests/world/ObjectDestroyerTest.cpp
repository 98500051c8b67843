// Street obstacles knocked over by the player stand again where they stood.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "world/ObjectDestroyer.h"

namespace brenko {

namespace {

constexpr double kFrame = 1.0 / 60;
const Vec3 kStanding{5, 0, 7};

class ObjectDestroyerTest : public ::testing::Test {
protected:
    // The obstacle begins kinematic and without gravity, so it stays in place until a hit frees
    // it. The closing frame lets the components start before a test's first hit; the first-frame
    // test below does without it.
    void SetUp() override {
        GameObject* object = engine.CreateObject("Bollard");
        object->transform.SetPose({kStanding, Quat::Euler({0, 30, 0})});
        body = &object->AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        box = &object->AddComponent<BoxCollider>();
        obstacle = &object->AddComponent<ObjectDestroyer>();
        player = engine.CreateObject("Car");
        player->tag = "Player";
        player->AddComponent<BoxCollider>();
        engine.Frame(kFrame);
    }

    // Queues the report and runs the frame that delivers it, so engine.time.time on return is the
    // time of the hit.
    void Hit(GameObject* by) {
        engine.physics.Queue({Physics::Report::CollisionEnter, obstacle->gameObject(), by});
        engine.Frame(kFrame);
    }
    // Frames until `seconds` of game time have passed since `since`.
    void RunUntil(double since, double seconds) {
        while (engine.time.time - since < seconds - 1e-9) engine.Frame(kFrame);
    }
    bool Standing() const { return (obstacle->transform().position() - kStanding).Length() < 1e-4f; }

    Engine engine{std::make_unique<MemorySettings>()};
    Ref<Rigidbody> body;
    Ref<BoxCollider> box;
    Ref<ObjectDestroyer> obstacle;
    Ref<GameObject> player;
};

TEST(ObjectDestroyerFirstFrame, AHitInTheScenesFirstFrameRestoresTheStandingPose) {
    Engine engine{std::make_unique<MemorySettings>()};
    GameObject* object = engine.CreateObject("Bollard");
    object->transform.SetPosition(kStanding);
    object->AddComponent<Rigidbody>().isKinematic = true;
    object->AddComponent<BoxCollider>();
    object->AddComponent<ObjectDestroyer>();
    GameObject* car = engine.CreateObject("Car");
    car->tag = "Player";
    // Queued before any frame has run, so the obstacle starts and is hit in the same frame, and
    // must know its standing pose by then.
    engine.physics.Queue({Physics::Report::CollisionEnter, object, car});
    engine.Frame(kFrame);
    EXPECT_FALSE(object->GetComponent<Rigidbody>()->isKinematic);
    object->transform.SetPosition({9, 0, 9});
    // 660 frames are 11 seconds, past the restore at 10.5.
    for (int i = 0; i < 11 * 60; ++i) engine.Frame(kFrame);
    EXPECT_EQ(object->transform.position(), kStanding);
}

TEST_F(ObjectDestroyerTest, AHitByAnythingButThePlayerLeavesItStanding) {
    GameObject* stranger = engine.CreateObject("Ball");
    stranger->AddComponent<BoxCollider>();
    Hit(stranger);
    EXPECT_TRUE(body->isKinematic);
    // No running sequence means no restore was set going, not merely that the body stayed put.
    EXPECT_TRUE(engine.scheduler.SequenceCount() == 0);
}

TEST_F(ObjectDestroyerTest, TwoHitsFourSecondsApartRestoreAtTenAndAHalfAndFourteenAndAHalf) {
    Hit(player);
    double firstHit = engine.time.time;
    // The hit has freed the body, so this velocity carries it off its place and Standing() is
    // false long before 10.45.
    body->velocity = {0, 0, 2};
    // The report is delivered in the frame after it is queued.
    RunUntil(firstHit, 4 - kFrame);
    // Hit runs one frame itself, so the wait before it stops a frame short of 4 seconds.
    Hit(player);
    ASSERT_NEAR(engine.time.time - firstHit, 4, 1e-6);
    RunUntil(firstHit, 10.45);
    EXPECT_FALSE(Standing());
    // Each hit runs its own wait of 10.5 seconds: the second neither cancels nor postpones the
    // first, and its own restore comes at 4 + 10.5 = 14.5.
    RunUntil(firstHit, 10.5);
    EXPECT_TRUE(Standing());
    // The second hit freed the body again in between; push it off once more.
    RunUntil(firstHit, 10.8);
    body->isKinematic = false;
    body->velocity = {0, 0, 2};
    RunUntil(firstHit, 14.45);
    EXPECT_FALSE(Standing());
    RunUntil(firstHit, 14.5);
    EXPECT_TRUE(Standing());
    EXPECT_LT(Quat::Angle(obstacle->transform().rotation(), Quat::Euler({0, 30, 0})), 0.01f);
}

struct ColliderCase {
    bool trafficLight;
    bool enabledAfterRestore;
};

class ObstacleCollider : public ObjectDestroyerTest, public ::testing::WithParamInterface<ColliderCase> {};

// The hit turns the collider on and frees the body; the restore at 10.5 makes the body kinematic
// again; at 10.8 it is freed once more, and the collider goes off for a traffic light only.
TEST_P(ObstacleCollider, IsOnFromTheHitAndOffAgainAtTenPointEightOnlyForATrafficLight) {
    obstacle->isTrafficLight = GetParam().trafficLight;
    // Off first, so the check after the hit shows that the hit turns it on.
    box->SetEnabled(false);
    Hit(player);
    double hit = engine.time.time;
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(body->isKinematic);
    RunUntil(hit, 10.75);
    EXPECT_TRUE(box->enabled());
    EXPECT_TRUE(body->isKinematic);
    RunUntil(hit, 10.8);
    EXPECT_EQ(box->enabled(), GetParam().enabledAfterRestore);
    EXPECT_FALSE(body->isKinematic);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, ObstacleCollider,
                         ::testing::Values(ColliderCase{true, false}, ColliderCase{false, true}));

}  // namespace

}  // namespace brenko
