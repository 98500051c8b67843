/*
 * Tests the physics step through hand-queued reports and through bodies moved by calls, forces,
 * gravity and drag. Reports and moves asked for between frames wait until engine.Frame runs the
 * step. Queued reports reach the ReportProbe on the first object named in them, which writes a
 * line into the shared heard list, so its order is the order of delivery.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "physics/ReportProbe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

class PhysicsTest : public ::testing::Test {
protected:
    // It has no collider of its own, so what it hears comes from the queue and not from contacts
    // found by the step.
    GameObject* Listener(const std::string& name) {
        GameObject* o = engine.CreateObject(name);
        o->AddComponent<ReportProbe>().heard = &heard;
        return o;
    }
    GameObject* Solid(const std::string& name, bool trigger = true) {
        GameObject* o = engine.CreateObject(name);
        o->AddComponent<BoxCollider>().isTrigger = trigger;
        return o;
    }
    // Without a collider, bodies placed on the same spot do not push each other apart, which the
    // force test relies on.
    Rigidbody& Body(Vec3 at) {
        GameObject* o = engine.CreateObject("Body");
        o->transform.SetPosition(at);
        return o->AddComponent<Rigidbody>();
    }

    Engine engine{std::make_unique<MemorySettings>()};
    std::vector<std::string> heard;
};

TEST_F(PhysicsTest, ReportsArriveAtTheNextStepInTheOrderQueued) {
    GameObject* car = Listener("Car");
    GameObject* gate = Solid("Gate");
    GameObject* wall = Solid("Wall", false);
    engine.physics.Queue({Physics::Report::TriggerEnter, car, gate});
    engine.physics.Queue({Physics::Report::CollisionEnter, car, wall});
    engine.physics.Queue({Physics::Report::TriggerExit, car, gate});
    EXPECT_TRUE(heard.empty());
    engine.Frame(kFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"Car enter Gate", "Car hit Wall", "Car exit Gate"}));
    // The queue is emptied by delivery, so a second step adds nothing to the three lines.
    engine.Frame(kFrame);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(PhysicsTest, ReportsReachOnlyShownEnabledBehavioursAndNeedACollider) {
    GameObject* hidden = Listener("Hidden");
    hidden->SetActive(false);
    GameObject* disabled = Listener("Disabled");
    disabled->GetComponent<ReportProbe>()->SetEnabled(false);
    GameObject* car = Listener("Car");
    GameObject* gate = Solid("Gate");
    GameObject* bare = engine.CreateObject("Bare");
    for (GameObject* self : {hidden, disabled}) engine.physics.Queue({Physics::Report::TriggerEnter, self, gate});
    // A trigger report is dropped when the other object has no collider, whereas a collision
    // report about the same bare object still arrives.
    engine.physics.Queue({Physics::Report::TriggerEnter, car, bare});
    engine.physics.Queue({Physics::Report::CollisionEnter, car, bare});
    engine.Frame(kFrame);
    EXPECT_EQ(heard, std::vector<std::string>{"Car hit Bare"});
}

TEST_F(PhysicsTest, ReportsAboutRemovedObjectsAreDropped) {
    GameObject* car = Listener("Car");
    Ref<GameObject> gate = Solid("Gate");
    engine.Destroy(gate);
    // This frame lets the removal take effect, so the report below is queued about an object that
    // is already gone.
    engine.Frame(kFrame);
    engine.physics.Queue({Physics::Report::TriggerEnter, car, gate});
    engine.Frame(kFrame);
    EXPECT_TRUE(heard.empty());
}

TEST_F(PhysicsTest, MovesAreAppliedAtTheNextStepNotAtOnce) {
    Rigidbody& body = Body({0, 0, 0});
    body.isKinematic = true;
    body.MovePosition({5, 0, 2});
    body.MoveRotation(Quat::Euler({0, 90, 0}));
    EXPECT_EQ(body.transform().position(), (Vec3{0, 0, 0}));
    engine.Frame(kFrame);
    EXPECT_NEAR(body.transform().position().x, 5, 1e-5);
    EXPECT_NEAR(body.transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(PhysicsTest, BodiesFallToTheGroundAndDragSlowsThem) {
    Rigidbody& falling = Body({0, 10, 0});
    Rigidbody& sliding = Body({0, 0, 0});
    sliding.useGravity = false;
    sliding.velocity = {10, 0, 0};
    sliding.drag = 50;
    // Two seconds pass. Without drag the sliding body would cover 20 m at its speed of 10; it has
    // to stay under 1 m. The falling one must rest at height 0 with no speed left.
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(falling.transform().position().y, 0);
    EXPECT_FLOAT_EQ(falling.velocity.y, 0);
    EXPECT_LT(sliding.velocity.x, 0.01f);
    EXPECT_LT(sliding.transform().position().x, 1.0f);
}

TEST_F(PhysicsTest, ForcesFollowTheirModeAndKinematicBodiesIgnoreThem) {
    struct Case {
        ForceMode mode;
        float speedAfterOneStep;
    };
    const float mass = 2;
    // Force and Impulse are divided by the mass, Force and Acceleration are spread over the step.
    // For a push of 10 on mass 2 that gives about 0.083, 0.167, 5 and 10.
    for (Case c : {Case{ForceMode::Force, float(10 / mass * kFrame)}, Case{ForceMode::Acceleration, float(10 * kFrame)},
                   Case{ForceMode::Impulse, 10 / mass}, Case{ForceMode::VelocityChange, 10}}) {
        Rigidbody& body = Body({0, 0, 0});
        body.useGravity = false;
        body.mass = mass;
        body.AddForce({10, 0, 0}, c.mode);
        Rigidbody& still = Body({0, 0, 0});
        still.isKinematic = true;
        still.AddForce({10, 0, 0}, c.mode);
        engine.Frame(kFrame);
        EXPECT_NEAR(body.velocity.x, c.speedAfterOneStep, 1e-4) << int(c.mode);
        EXPECT_EQ(still.velocity.x, 0);
        // The second step must leave the speed as it was; a force kept in the body would be added
        // again here.
        engine.Frame(kFrame);
        EXPECT_NEAR(body.velocity.x, c.speedAfterOneStep, 1e-4) << "a force lasts one step";
    }
}

}  // namespace
}  // namespace brenko
