// Putting a rigid body at a pose through the physics engine.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/Rigidbody.h"
#include "world/MoveRbObjects.h"

namespace brenko {

namespace {

class MoveRbObjectsTest : public ::testing::Test {
protected:
    MoveRbObjectsTest() {
        GameObject* car = engine.CreateObject("Car");
        car->transform.SetPose({{1, 0, 1}, Quat::Euler({0, 0, 0})});
        body = &car->AddComponent<Rigidbody>();
        // With gravity the car would sink during the frames the tests run, and the checks on its
        // position would fail.
        body->useGravity = false;
        pose = engine.CreateObject("StartPos");
        pose->transform.SetPose({{40, 0, -12}, Quat::Euler({0, 90, 0})});
    }

    Pose CarPose() const { return body->transform().WorldPose(); }

    Engine engine{std::make_unique<MemorySettings>()};
    Rigidbody* body = nullptr;
    // Held through Ref, since a test passes it on after destroying the object.
    Ref<GameObject> pose;
};

TEST_F(MoveRbObjectsTest, MovesTheBodyAtTheNextPhysicsStep) {
    MoveRbObjects::MovePosAndRot(body, pose);
    // Compared before a frame has run: the call leaves the transform alone, and the physics step
    // then carries the car from (1, 0, 1) to (40, 0, -12).
    EXPECT_EQ(CarPose().position, (Vec3{1, 0, 1})) << "not a direct write of the pose";
    engine.Frame(1.0 / 60);
    EXPECT_LT((CarPose().position - Vec3{40, 0, -12}).Length(), 1e-4f);
    EXPECT_LT(Quat::Angle(CarPose().rotation, Quat::Euler({0, 90, 0})), 0.01f);
}

TEST_F(MoveRbObjectsTest, AMissingBodyOrPoseMovesNothing) {
    MoveRbObjects::MovePosAndRot(nullptr, pose);
    MoveRbObjects::MovePosAndRot(body, nullptr);
    // A frame runs between Destroy and the next call, so that call gets a Ref whose object is
    // already gone. The same frame would also carry out a move left behind by the two null calls.
    engine.Destroy(pose);
    engine.Frame(1.0 / 60);
    MoveRbObjects::MovePosAndRot(body, pose);
    engine.Frame(1.0 / 60);
    EXPECT_EQ(CarPose().position, (Vec3{1, 0, 1}));
    EXPECT_LT(Quat::Angle(CarPose().rotation, Quat{}), 0.01f);
}

}  // namespace
}  // namespace brenko
