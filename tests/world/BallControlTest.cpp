// The park's balls scatter on the frame the space key goes down.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/Rigidbody.h"
#include "world/BallControl.h"

namespace brenko {

namespace {

constexpr double kFrame = 1.0 / 60;

// Balls that float, so that only the scatter moves them; the control is
// turned so that its up axis is the world's x axis.
class BallControlTest : public ::testing::Test {
protected:
    BallControlTest() {
        Engine::BuildScope scope(engine);
        GameObject* park = engine.CreateObject("Park");
        park->transform.SetRotation(Quat::Euler({0, 0, -90}));
        control = &park->AddComponent<BallControl>();
        for (int i = 0; i < 3; ++i) {
            auto& ball = engine.CreateObject("Ball")->AddComponent<Rigidbody>();
            ball.useGravity = false;
            ball.transform().SetPosition({0, 1, 0});
            control->balls.push_back(&ball);
        }
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    void Still() {
        for (Rigidbody* ball : control->balls) ball->velocity = {};
    }

    Engine engine{std::make_unique<MemorySettings>()};
    BallControl* control = nullptr;
};

TEST_F(BallControlTest, WithoutTheKeyTheBallsStayPut) {
    Frames(30);
    for (Rigidbody* ball : control->balls) EXPECT_EQ(ball->velocity, Vec3{});
}

// A horizontal push of at most 29, then a lift of 100 to 999 along the
// control's up axis at the next physics step.
TEST_F(BallControlTest, AKeyPressPushesEachBallAndLiftsItAlongTheControlsUpAxis) {
    engine.input.PressKey("space");
    Frames(1);
    std::vector<Vec3> pushed;
    for (Rigidbody* ball : control->balls) {
        EXPECT_EQ(ball->velocity.y, 0);
        EXPECT_LE(std::hypot(ball->velocity.x, ball->velocity.z), 29.0f);
        pushed.push_back(ball->velocity);
    }
    EXPECT_NE(pushed[0], pushed[1]) << "each ball draws its own push";
    Frames(1);
    Vec3 up = control->transform().rotation().Rotate({0, 1, 0});
    for (size_t i = 0; i < pushed.size(); ++i) {
        Vec3 lift = control->balls[i]->velocity - pushed[i];
        float along = lift.x * up.x + lift.y * up.y + lift.z * up.z;
        EXPECT_LT((lift - up * along).Length(), 1e-3f) << "ball " << i;
        EXPECT_GE(along, 100 * kFrame - 1e-3);
        EXPECT_LE(along, 999 * kFrame + 1e-3);
    }
}

TEST_F(BallControlTest, OnlyTheFrameTheKeyGoesDownScatters) {
    engine.input.PressKey("space");
    Frames(2);
    Still();
    Frames(30);
    for (Rigidbody* ball : control->balls) EXPECT_EQ(ball->velocity, Vec3{});
}

}  // namespace
}  // namespace brenko
