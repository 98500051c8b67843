/*
 * Moves box colliders about in a small engine and checks which enter, exit and collide reports
 * each side receives. Every object made by Add carries a ReportLog that writes into one of two
 * lists held by the fixture. A test places objects, calls Frame, which looks for overlaps before
 * stepping the engine, and then compares the whole list, so a repeated or stray report fails it
 * too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // Points to a list held by the fixture; it must be set before the first report arrives, since
    // the handlers write straight through it.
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
        // What the player moves is tested: the driven car.
        CarController::SetActivePlayerVehicle(&walker->AddComponent<CarController>());
        point = Add("MissionPoint", {10, 0, 0}, true);
    }

    GameObject* Add(const std::string& name, Vec3 at, bool trigger) {
        GameObject* o = engine.CreateObject(name);
        o->transform.localPosition = at;
        auto& box = o->AddComponent<BoxCollider>();
        box.size = {1, 2, 1};
        box.isTrigger = trigger;
        // The list is chosen by kind, not by object: triggers write to pointReports and solid
        // boxes to walkerReports.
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
    // The centres are 0.4 apart in x and 0.3 in z, less than the 1 at which two boxes of width 1
    // touch. The second frame finds them still overlapping and must add no second enter.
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
    // The length runs along z at first, so in x the box still covers only 9.5 to 10.5, far from
    // the walker at 0. Turned by 90 degrees it covers x from -1 to 21 and takes the walker in.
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
    // A solid box would log to the walker's list, so the wall is redirected to keep the two sides
    // of the meeting apart.
    wall->GetComponent<ReportLog>()->reports = &pointReports;
    GameObject* hidden = Add("HiddenPoint", {0, 0, -1.5f}, true);
    hidden->SetActive(false);
    // The walker now covers z from 0.3 to 1.3 and the wall 1 to 2, an overlap of 0.3. With neither
    // box a trigger, both sides get "collide" and no "enter".
    walker->transform.SetPosition({0, 0, 0.8f});
    Frame();
    Frame();
    EXPECT_EQ(walkerReports, std::vector<std::string>{"collide Wall"});
    EXPECT_EQ(pointReports, std::vector<std::string>{"collide Walker"});
}

}  // namespace

}  // namespace brenko
