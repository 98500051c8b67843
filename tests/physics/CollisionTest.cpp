// Who touches whom is the physics step's own: triggers report bodies that
// come and go, solid colliders stop bodies and report the meeting.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "physics/ReportProbe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

class CollisionTest : public ::testing::Test {
protected:
    // A listening box of `size` at `at`; a trigger or a solid one.
    GameObject* Box(const std::string& name, Vec3 at, Vec3 size, bool trigger, GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform.SetPosition(at);
        auto& box = o->AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        o->AddComponent<ReportProbe>().heard = &heard;
        return o;
    }
    // A body that slides without gravity or drag, driven by the test as a
    // controller drives a car.
    Rigidbody& Body(GameObject* o, bool kinematic = false) {
        auto& body = o->AddComponent<Rigidbody>();
        body.useGravity = false;
        body.isKinematic = kinematic;
        body.driven = true;
        return body;
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds / kFrame + 0.5); ++i) engine.Frame(kFrame);
    }
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    Engine engine{std::make_unique<MemorySettings>()};
    std::vector<std::string> heard;
};

struct Mover {
    const char* name;
    bool kinematic;
    // Puts the walker at x on the way to the point and beyond.
    std::function<void(Rigidbody&, float x)> moveTo;
};

void PrintTo(const Mover& m, std::ostream* os) { *os << m.name; }

class TriggerTest : public CollisionTest, public ::testing::WithParamInterface<Mover> {};

// However a body gets there, a trigger hears it come in once and go out
// once, and so does the body.
TEST_P(TriggerTest, ABodyIntoATriggerEntersOnceAndLeavingExits) {
    const Mover& mover = GetParam();
    GameObject* point = Box("Point", {10, 0, 0}, {1, 2, 1}, true);
    Rigidbody& walker = Body(Box("Walker", {0, 0, 0}, {1, 2, 1}, false), mover.kinematic);
    Run(0.1);
    EXPECT_TRUE(heard.empty());
    mover.moveTo(walker, 9.6f);
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point enter Walker", "Walker enter Point"}));
    Run(0.5);
    EXPECT_TRUE(heard.empty()) << "staying in is no second enter";
    mover.moveTo(walker, 20);
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point exit Walker", "Walker exit Point"}));
    EXPECT_TRUE(point->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerTest,
    ::testing::Values(Mover{"PutByItsTransform", false,
                            [](Rigidbody& b, float x) { b.transform().SetPosition({x, 0, 0.3f}); }},
                      Mover{"KinematicMovedThroughThePhysics", true,
                            [](Rigidbody& b, float x) { b.MovePosition({x, 0, 0.3f}); }},
                      Mover{"KinematicPutByItsTransform", true,
                            [](Rigidbody& b, float x) { b.transform().SetPosition({x, 0, 0.3f}); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Footprints are turned by their object: a long box turned a quarter
// reaches sideways.
TEST_F(CollisionTest, ATurnedBoxReachesWhereItsLengthPoints) {
    GameObject* point = Box("Point", {10, 0, 0}, {1, 2, 22}, true);
    Body(Box("Walker", {0, 0, 0}, {1, 2, 1}, false), true);
    Run(0.1);
    EXPECT_TRUE(heard.empty());
    point->transform.SetEulerAngles({0, 90, 0});
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point enter Walker", "Walker enter Point"}));
}

// Colliders with no body are the city's static parts: they meet nothing
// among themselves, and a hidden one meets nothing at all.
TEST_F(CollisionTest, StaticCollidersMeetNoOtherStaticAndAHiddenOneIsNotMet) {
    Box("Wall", {0, 0, 0}, {4, 2, 4}, false);
    Box("Square", {1, 0, 0}, {4, 2, 4}, true);
    GameObject* hidden = Box("Hidden", {0, 0, 9}, {1, 2, 1}, true);
    hidden->SetActive(false);
    Body(Box("Walker", {0, 0, 9}, {1, 2, 1}, false), true);
    Run(0.2);
    EXPECT_TRUE(heard.empty());
    hidden->SetActive(true);
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Hidden enter Walker", "Walker enter Hidden"}));
    // Switched off while touching: no exit, as the object is no longer there.
    hidden->SetActive(false);
    Run(0.1);
    EXPECT_TRUE(heard.empty());
}

// A body driven at a wall stops at its face, is reported meeting it once,
// and keeps its speed along the wall.
TEST_F(CollisionTest, ABodyDrivenIntoAWallStopsAtItsFace) {
    Box("Wall", {10, 0, 0}, {2, 4, 20}, false);
    Rigidbody& car = Body(Box("Car", {0, 0, 0}, {2, 1.5f, 4}, false));
    for (int i = 0; i < 120; ++i) {
        car.velocity = {20, 0, 1};
        engine.Frame(kFrame);
    }
    EXPECT_NEAR(car.transform().position().x, 8, 0.05f) << "the faces are 1 m from each centre";
    EXPECT_GT(car.transform().position().z, 1.5f) << "it slides along the wall";
    EXPECT_EQ(heard, (std::vector<std::string>{"Wall hit Car", "Car hit Wall"}));
}

TEST_F(CollisionTest, ARoundColliderIsADiscOnTheGround) {
    GameObject* pole = engine.CreateObject("Pole");
    pole->transform.SetPosition({3, 0, 3});
    pole->AddComponent<SphereCollider>().radius = 0.5f;
    pole->AddComponent<ReportProbe>().heard = &heard;
    Rigidbody& ball = Body(Box("Ball", {0, 0, 0}, {1, 1, 1}, false));
    // Past the box's corner but short of the disc.
    ball.transform().SetPosition({3 - 0.92f, 0, 3 - 0.92f});
    Run(0.1);
    EXPECT_TRUE(heard.empty()) << "corner of the box in the disc's corner, where the disc is not";
    ball.transform().SetPosition({3 - 0.9f, 0, 3});
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Pole hit Ball", "Ball hit Pole"}));
}

// Two bodies share the push by their masses; a kinematic one does not give
// way and takes no speed.
TEST_F(CollisionTest, TwoBodiesPushEachOtherAndAKinematicOneDoesNotGiveWay) {
    Rigidbody& car = Body(Box("Car", {0, 0, 0}, {2, 1, 2}, false));
    car.mass = 1000;
    Rigidbody& crate = Body(Box("Crate", {4, 0, 0}, {2, 1, 2}, false));
    crate.mass = 100;
    Rigidbody& post = Body(Box("Post", {12, 0, 0}, {2, 1, 2}, false), true);
    Run(0.2);
    car.velocity = {10, 0, 0};
    Run(0.5);
    float gap = crate.transform().position().x - car.transform().position().x;
    EXPECT_GT(crate.transform().position().x, 4.5f) << "the crate was pushed";
    EXPECT_GT(gap, 1.95f) << "and not passed through";
    Run(2);
    EXPECT_NEAR(post.transform().position().x, 12, 1e-5) << "the kinematic post stays";
    EXPECT_EQ(post.velocity.x, 0);
    EXPECT_LT(crate.transform().position().x, 10.05f);
    EXPECT_EQ(heard, (std::vector<std::string>{"Car hit Crate", "Crate hit Car", "Crate hit Post", "Post hit Crate"}));
}

// A collider on a part of a body belongs to the body: it moves with it,
// its reports go to the part's object, and the body never meets itself.
TEST_F(CollisionTest, ACollidersOnAPartOfABodyMovesWithTheBody) {
    GameObject* car = Box("Car", {0, 0, 0}, {2, 1, 4}, false);
    Box("DoorPoint", {2, 0, 0}, {2, 2, 2}, true, car);
    Rigidbody& body = Body(car);
    Box("Gate", {12, 0, 0}, {1, 4, 8}, true);
    Run(0.1);
    EXPECT_TRUE(heard.empty()) << "the car and its own door point are one body";
    body.velocity = {10, 0, 0};
    Run(0.9);
    EXPECT_EQ(Take(), (std::vector<std::string>{"DoorPoint enter Gate", "Gate enter DoorPoint"}));
    Run(0.2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Car enter Gate", "Gate enter Car"}));
}

// A body at rest against a wall sleeps there: no leaving, no second meeting.
TEST_F(CollisionTest, ABodyRestingAgainstAWallMeetsItOnce) {
    Box("Wall", {3, 0, 0}, {2, 4, 20}, false);
    Rigidbody& car = Body(Box("Car", {0, 0, 0}, {2, 1, 2}, false));
    car.velocity = {5, 0, 0};
    Run(3);
    EXPECT_EQ(car.velocity.x, 0);
    EXPECT_NEAR(car.transform().position().x, 1, 1e-3);
    EXPECT_EQ(heard.size(), 2u);
    car.velocity = {5, 0, 0};
    Run(1);
    EXPECT_EQ(heard.size(), 2u) << "still against the wall";
}

// A static collider moved by its transform is met where it now stands,
// also by a body asleep there; a body added to an object later takes over
// the colliders on it.
TEST_F(CollisionTest, AMovedStaticIsMetWhereItStandsAndALaterBodyTakesOverItsColliders) {
    GameObject* crate = Box("Crate", {0, 0, 0}, {1, 1, 1}, false);
    Body(crate);
    GameObject* point = Box("Point", {9, 0, 0}, {2, 2, 2}, true);
    GameObject* cart = Box("Cart", {0, 0, 6}, {1, 1, 1}, false);
    Run(0.5);
    point->transform.SetPosition({0, 0, 0});
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Crate enter Point", "Point enter Crate"}));
    Body(cart).velocity = {0, 0, -10};
    Run(0.6);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point enter Cart", "Cart enter Point", "Crate hit Cart",
                                                "Cart hit Crate"}));
    EXPECT_GT(cart->transform.position().z - crate->transform.position().z, 0.95f) << "the cart passed through";
}

// A body put to sleep (traffic far from the player) is passed by while its
// local pose is changed; woken, it is met where it then stands. A move
// asked of it wakes it too.
TEST_F(CollisionTest, ASleepingBodyIsMetOnlyOnceItWakes) {
    Box("Point", {0, 0, 0}, {2, 2, 2}, true);
    Rigidbody& car = Body(Box("Car", {9, 0, 0}, {1, 1, 1}, false), true);
    Run(0.1);
    car.Sleep();
    car.transform().localPosition = {0, 0, 0};
    Run(0.5);
    EXPECT_TRUE(Take().empty()) << "a sleeping body was stepped";
    car.WakeUp();
    Run(0.1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point enter Car", "Car enter Point"}));

    car.Sleep();
    car.MovePosition({9, 0, 0});
    Run(0.1);
    EXPECT_FALSE(car.IsSleeping());
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point exit Car", "Car exit Point"}));
}

// The step found reports after those queued by the runner and by handlers.
TEST_F(CollisionTest, FoundReportsComeAfterTheQueuedOnes) {
    GameObject* point = Box("Point", {0, 0, 0}, {2, 2, 2}, true);
    GameObject* walker = Box("Walker", {0, 0, 9}, {1, 2, 1}, false);
    Body(walker, true);
    Run(0.1);
    walker->transform.SetPosition({0, 0, 0});
    engine.physics.Queue({Physics::Report::CollisionEnter, point, walker});
    engine.Frame(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Point hit Walker", "Point enter Walker", "Walker enter Point"}));
}

// One setup, one result: the same moves give the same poses and reports.
TEST_F(CollisionTest, TheSameMovesGiveTheSameWorld) {
    auto play = [](std::vector<std::string>& heard) {
        Engine engine{std::make_unique<MemorySettings>()};
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 6; ++i) {
            GameObject* o = engine.CreateObject("Body" + std::to_string(i));
            o->transform.SetPosition({float(i % 3) * 3, 0, float(i / 3) * 3});
            o->AddComponent<BoxCollider>().size = {2, 1, 2};
            o->AddComponent<ReportProbe>().heard = &heard;
            Rigidbody& body = o->AddComponent<Rigidbody>();
            body.velocity = {float(2 - i) * 3, 0, float(i % 2) * 4 - 2};
            bodies.push_back(&body);
        }
        for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
        std::vector<float> poses;
        for (Rigidbody* b : bodies) poses.insert(poses.end(), {b->transform().position().x, b->transform().position().z});
        return poses;
    };
    std::vector<std::string> first, second;
    EXPECT_EQ(play(first), play(second));
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.empty());
}

// A body whose numbers stop being numbers is named once in the log and
// put to rest where it was; nothing else hears of it.
TEST_F(CollisionTest, ABodyThatReachesNaNIsLoggedOnceAndPutToRest) {
    Box("Wall", {3, 0, 0}, {2, 4, 20}, false);
    Rigidbody& car = Body(Box("Runaway", {0, 0, 0}, {2, 1, 2}, false));
    car.velocity = {1, 0, 0};
    Run(0.5);
    Vec3 was = car.transform().position();
    car.velocity = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    Run(0.2);
    car.AddForce({std::numeric_limits<float>::infinity(), 0, 0}, ForceMode::VelocityChange);
    Run(0.2);
    EXPECT_EQ(car.velocity, (Vec3{}));
    EXPECT_EQ(car.transform().position(), was);
    int errors = 0;
    for (const Log::Line& line : engine.log.lines())
        if (line.level == Log::Level::Error && line.text.find("Runaway") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    car.velocity = {5, 0, 0};
    Run(1);
    EXPECT_NEAR(car.transform().position().x, 1, 1e-3) << "it still stops at the wall afterwards";
}

}  // namespace
}  // namespace brenko
