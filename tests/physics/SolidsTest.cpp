// Solids in three dimensions: nothing passes through a wall at any frame
// rate, a body in a corner is out of both walls at once, what is above a
// thing does not touch it, and loose bodies come to rest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "physics/ReportProbe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {
namespace {

constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
// How far a solid may stand in another after a step: the library's contact
// margin.
constexpr float kInside = 0.02f;

class SolidsTest : public ::testing::Test {
protected:
    // A box standing on the ground at `at` (the middle of its footprint).
    GameObject* Standing(const std::string& name, Vec3 at, Vec3 size, bool trigger = false) {
        GameObject* o = engine.CreateObject(name);
        o->transform.SetPosition(at);
        auto& box = o->AddComponent<BoxCollider>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        box.isTrigger = trigger;
        o->AddComponent<ReportProbe>().heard = &heard;
        return o;
    }
    // A body driven by its velocity, as a controller drives a car.
    Rigidbody& Driven(GameObject* o) {
        auto& body = o->AddComponent<Rigidbody>();
        body.mass = 1200;
        body.driven = true;
        return body;
    }
    // A ball of the park: a loose body of the library.
    Rigidbody& Ball(const std::string& name, Vec3 at, float radius = 0.5f) {
        GameObject* o = engine.CreateObject(name);
        o->transform.SetPosition(at);
        auto& sphere = o->AddComponent<SphereCollider>();
        sphere.radius = radius;
        sphere.friction = 0.6f;
        sphere.bounciness = 0.6f;
        sphere.rollingFriction = 0.04f;
        o->AddComponent<ReportProbe>().heard = &heard;
        auto& body = o->AddComponent<Rigidbody>();
        body.mass = 0.45f;
        return body;
    }
    void Run(double seconds, double fps = 60) {
        for (int i = 0; i < int(seconds * fps + 0.5); ++i) engine.Frame(1 / fps);
    }
    bool Heard(const std::string& line) const { return std::find(heard.begin(), heard.end(), line) != heard.end(); }

    Engine engine{std::make_unique<MemorySettings>()};
    std::vector<std::string> heard;
};

struct WallCase {
    double fps;
    float speed;  // m/s
    float thickness;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.fps << " fps, " << c.speed << " m/s, " << c.thickness << " m";
}

class WallTest : public SolidsTest, public ::testing::WithParamInterface<WallCase> {};

// Driven straight at a wall at any frame rate the runner allows, the car's
// front never goes into the wall nor beyond it, and it stops at its face.
TEST_P(WallTest, TheCarStopsAtTheFaceAndNeverEntersTheWall) {
    const WallCase& c = GetParam();
    constexpr float kWallAt = 30;
    float face = kWallAt - c.thickness / 2;
    Standing("Wall", {0, 0, kWallAt}, {40, 4, c.thickness});
    GameObject* car = Standing("Car", {0, 0, 0}, kCarSize);
    Rigidbody& body = Driven(car);
    float front = 0;
    for (int frame = 0; frame < int(3 * c.fps) + 3; ++frame) {
        body.velocity = {0, 0, c.speed};
        engine.Frame(1 / c.fps);
        front = car->transform.position().z + kCarSize.z / 2;
        ASSERT_LE(front, face + kInside) << "frame " << frame;
    }
    EXPECT_NEAR(front, face, kInside);
    EXPECT_TRUE(Heard("Wall hit Car"));
}

std::vector<WallCase> WallCases() {
    std::vector<WallCase> cases;
    for (double fps : {1.0, 10.0, 30.0, 60.0, 240.0, 1000.0})
        for (float speed : {10.0f, 64.0f, 150.0f})
            for (float thickness : {0.1f, 0.3f, 2.0f}) cases.push_back({fps, speed, thickness});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Physics, WallTest, ::testing::ValuesIn(WallCases()), [](const auto& info) {
    const WallCase& c = info.param;
    return std::to_string(int(c.fps)) + "fps_" + std::to_string(int(c.speed)) + "ms_" +
           std::to_string(int(c.thickness * 100)) + "cm";
});

// A crate pushed diagonally into a corner is out of both walls after
// every step, and stays in the corner.
TEST_F(SolidsTest, ABodyPushedIntoACornerIsOutOfBothWallsAtEveryStep) {
    Standing("North", {0, 0, 10.5f}, {30, 2, 1});
    Standing("East", {10.5f, 0, 0}, {1, 2, 30});
    GameObject* crate = Standing("Crate", {5, 0, 5}, {1, 1, 1});
    Rigidbody& body = Driven(crate);
    body.mass = 100;
    for (int frame = 0; frame < 240; ++frame) {
        body.velocity = {6, 0, 6};
        engine.Frame(1.0 / 60);
        Vec3 at = crate->transform.position();
        ASSERT_LE(at.x + 0.5f, 10 + kInside) << "inside the east wall at frame " << frame;
        ASSERT_LE(at.z + 0.5f, 10 + kInside) << "inside the north wall at frame " << frame;
    }
    Vec3 at = crate->transform.position();
    EXPECT_NEAR(at.x, 9.5f, kInside);
    EXPECT_NEAR(at.z, 9.5f, kInside);
}

// What is above a thing does not touch it: a trigger 60 m over the road
// hears no car, one on the road does, and a ball held 8 m up stays where it
// is while the car passes under it.
TEST_F(SolidsTest, WhatIsAboveTheCarDoesNotTouchIt) {
    Standing("HighVolume", {0, 60, 20}, {6, 4, 6}, true);
    Standing("RoadVolume", {0, 0, 40}, {6, 4, 6}, true);
    Rigidbody& held = Ball("HeldBall", {0, 8, 30});
    held.useGravity = false;
    GameObject* car = Standing("Car", {0, 0, 0}, kCarSize);
    Rigidbody& body = Driven(car);
    for (int frame = 0; frame < 180; ++frame) {
        body.velocity = {0, 0, 20};
        engine.Frame(1.0 / 60);
    }
    EXPECT_FALSE(Heard("HighVolume enter Car"));
    EXPECT_TRUE(Heard("RoadVolume enter Car"));
    Vec3 at = held.transform().position();
    EXPECT_EQ(at.x, 0);
    EXPECT_EQ(at.y, 8);
    EXPECT_EQ(at.z, 30);
    EXPECT_EQ(held.velocity, (Vec3{}));
}

// A ball on the road is knocked aside by the car, which keeps its speed;
// both hear of the meeting.
TEST_F(SolidsTest, ACarKnocksABallAsideAndTheBallDoesNotStopIt) {
    Rigidbody& ball = Ball("Ball", {0.4f, 0.5f, 20});
    GameObject* car = Standing("Car", {0, 0, 0}, kCarSize);
    Rigidbody& body = Driven(car);
    for (int frame = 0; frame < 120; ++frame) {
        body.velocity = {0, 0, 15};
        engine.Frame(1.0 / 60);
    }
    EXPECT_NEAR(car->transform.position().z, 30, 0.05f) << "the ball did not slow the car";
    EXPECT_TRUE(Heard("Ball hit Car"));
    Vec3 at = ball.transform().position();
    EXPECT_GT(std::hypot(at.x - 0.4f, at.z - 20), 3) << "the ball was knocked away";
    EXPECT_GE(at.y, 0.45f) << "and it is not under the ground";
}

// Scattered balls roll, bounce off a wall and each other, slow down by
// friction and rolling friction, and come to rest: velocity 0 0 0, asleep,
// on the ground.
TEST_F(SolidsTest, ScatteredBallsComeToRestOnTheGround) {
    Standing("Wall", {0, 0, 25}, {60, 3, 1});
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 8; ++i) {
        Rigidbody& ball = Ball("Ball" + std::to_string(i), {float(2 * i) - 8, 0.5f, 0});
        float turn = float(i) * 0.7f;
        ball.velocity = {std::sin(turn) * 25, 4, std::cos(turn) * 25};
        balls.push_back(&ball);
    }
    Run(1);
    int moving = 0;
    for (Rigidbody* ball : balls) moving += ball->velocity.Length() > 1;
    EXPECT_GE(moving, 6) << "they roll at first";
    Run(60);
    for (Rigidbody* ball : balls) {
        EXPECT_EQ(ball->velocity, (Vec3{})) << ball->gameObject()->name;
        EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f) << ball->gameObject()->name;
        EXPECT_LT(ball->transform().position().z, 24.5f) << "the wall held " << ball->gameObject()->name;
    }
    std::vector<Vec3> still;
    for (Rigidbody* ball : balls) still.push_back(ball->transform().position());
    Run(5);
    for (size_t i = 0; i < balls.size(); ++i) EXPECT_EQ(balls[i]->transform().position(), still[i]) << "asleep";
}

// A capsule stands on its lowest point: a figure's capsule on the ground
// meets a low trigger and not one over its head.
TEST_F(SolidsTest, ACapsuleReachesAsHighAsItIsTall) {
    Standing("Kerb", {0, 0, 5}, {4, 0.2f, 4}, true);
    Standing("Sign", {0, 2.0f, 5}, {4, 1, 4}, true);
    GameObject* figure = engine.CreateObject("Figure");
    auto& capsule = figure->AddComponent<CapsuleCollider>();
    capsule.radius = 0.3f;
    capsule.height = 1.8f;
    capsule.center = {0, 0.9f, 0};
    Rigidbody& body = Driven(figure);
    body.mass = 80;
    for (int frame = 0; frame < 120; ++frame) {
        body.velocity = {0, 0, 3};
        engine.Frame(1.0 / 60);
    }
    EXPECT_TRUE(Heard("Kerb enter Figure"));
    EXPECT_FALSE(Heard("Sign enter Figure"));
}

}  // namespace
}  // namespace brenko
