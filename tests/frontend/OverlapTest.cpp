#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/KeyControls.h"
#include "frontend/OverlapReporter.h"
#include "platform/engine/Describe.h"
#include "platform/engine/Described.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/kits/CarController.h"
#include "scenes/Scenes.h"

namespace brenko {

namespace {

// Writes each physics report its object gets: "enter Other", "exit Other".
class ReportLog : public Described<ReportLog> {
public:
    std::vector<std::string>* reports = nullptr;

    void OnTriggerEnter(Collider& other) override { reports->push_back("enter " + other.gameObject()->name); }
    void OnTriggerExit(Collider& other) override { reports->push_back("exit " + other.gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override { reports->push_back("collide " + c.gameObject->name); }

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<ReportLog>("FrontEndReportLog").Build();
        return info;
    }
};

class OverlapTest : public ::testing::Test {
protected:
    OverlapTest() {
        RegisterTypes();
        walker = Add("Walker", {0, 0, 0}, false);
        walker->tag = "Player";
        point = Add("MissionPoint", {10, 0, 0}, true);
    }

    GameObject* Add(const std::string& name, Vec3 at, bool trigger) {
        GameObject* o = engine.CreateObject(name);
        o->transform.localPosition = at;
        auto& box = o->AddComponent<BoxCollider>();
        box.size = {1, 2, 1};
        box.isTrigger = trigger;
        o->AddComponent<ReportLog>().reports = &(trigger ? pointReports : walkerReports);
        return o;
    }

    // The window's frame: overlaps tested, then the engine's step delivers.
    void Frame() {
        overlaps.Report(engine);
        engine.Frame(1.0 / 60);
    }

    Engine engine{std::make_unique<MemorySettings>()};
    OverlapReporter overlaps;
    GameObject *walker, *point;
    std::vector<std::string> walkerReports, pointReports;
};

TEST_F(OverlapTest, WalkingIntoATriggerEntersOnceAndLeavingExits) {
    Frame();
    EXPECT_TRUE(pointReports.empty());
    walker->transform.SetPosition({9.6f, 0, 0.3f});
    Frame();
    Frame();
    EXPECT_EQ(pointReports, std::vector<std::string>{"enter Walker"});
    EXPECT_EQ(walkerReports, std::vector<std::string>{"enter MissionPoint"});
    walker->transform.SetPosition({20, 0, 0});
    Frame();
    EXPECT_EQ(pointReports, (std::vector<std::string>{"enter Walker", "exit Walker"}));
    EXPECT_EQ(walkerReports, (std::vector<std::string>{"enter MissionPoint", "exit MissionPoint"}));
}

// Footprints are oriented: a long box turned a quarter reaches sideways.
TEST_F(OverlapTest, ATurnedBoxReachesWhereItsLengthPoints) {
    point->GetComponent<BoxCollider>()->size = {1, 2, 22};
    Frame();
    EXPECT_TRUE(pointReports.empty());
    point->transform.SetEulerAngles({0, 90, 0});
    Frame();
    Frame();
    EXPECT_EQ(pointReports, std::vector<std::string>{"enter Walker"});
}

TEST_F(OverlapTest, SolidCollidersMeetingCollideAndAHiddenOneIsNotMet) {
    GameObject* wall = Add("Wall", {0, 0, 1.5f}, false);
    wall->GetComponent<ReportLog>()->reports = &pointReports;
    GameObject* hidden = Add("HiddenPoint", {0, 0, -1.5f}, true);
    hidden->SetActive(false);
    walker->transform.SetPosition({0, 0, 0.8f});
    Frame();
    Frame();
    EXPECT_EQ(walkerReports, std::vector<std::string>{"collide Wall"});
    EXPECT_EQ(pointReports, std::vector<std::string>{"collide Walker"});
}

struct WalkCase {
    const char* name;
    float yaw, throttle, steering;
    Vec3 moved;
    float turnedDegrees;
};

class WalkTest : public OverlapTest, public ::testing::WithParamInterface<WalkCase> {};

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
TEST_F(OverlapTest, AWalkerAwayFromItsRigsRootTurnsOnTheSpot) {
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
TEST_F(OverlapTest, TheWalkerIsThePlayerTaggedObjectThatIsNoCar) {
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
