// Drivers' hands on the wheel and the passenger's hand on its handle.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "world/DriverIk.h"
#include "world/IkManager.h"

namespace brenko {

namespace {

constexpr double kFrame = 1.0 / 60;

// Moves its object a step along x in every Update, as a car would.
class Slider : public Described<Slider> {
public:
    // The step is one whole unit per Update and ignores the frame time. A target starting at x = 1
    // stands at 2, 3 and 4 after three frames, so a hand goal that is one frame old misses by a
    // full unit.
    void Update() override { transform().SetPosition(transform().position() + Vec3{1, 0, 0}); }
    static const TypeInfo& describe() {
        // The static local is built on the first call, and later calls return a reference to that
        // same object.
        static const TypeInfo info = TypeBuilder<Slider>("TestSlider").Build();
        return info;
    }
};

class HandIkTest : public ::testing::Test {
protected:
    // Puts a bare object at the given place, turned by yaw about the y axis. The engine creates
    // the object, and the tests hold a plain pointer to it.
    GameObject* Target(const std::string& name, Vec3 at, float yaw = 0) {
        GameObject* target = engine.CreateObject(name);
        target->transform.SetPose({at, Quat::Euler({0, yaw, 0})});
        return target;
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

    // GoogleTest builds a new fixture for each test, so objects and settings from one test do not
    // reach the next.
    Engine engine{std::make_unique<MemorySettings>()};
};

// Left moves while Right stands still but is turned by 90, so the rotation check compares against
// something other than the identity. The goal is read after the whole frame and must match where
// Update has just left the target. The 1e-5 tolerance is far below the slider's step of 1.
TEST_F(HandIkTest, ADriversHandsFollowTargetsMovedEachFrameInThatSameFrame) {
    GameObject* left = Target("Left", {1, 1, 0});
    GameObject* right = Target("Right", {2, 1, 0}, 90);
    left->AddComponent<Slider>();
    GameObject* driver = engine.CreateObject("Driver");
    Animator& animator = driver->AddComponent<Animator>();
    auto& ik = driver->AddComponent<DriverIk>();
    ik.leftHandTarget = left;
    ik.righhandtarget = right;
    for (int frame = 0; frame < 3; ++frame) {
        engine.Frame(kFrame);
        Animator::IkGoal hand = animator.ik(AvatarIKGoal::LeftHand);
        EXPECT_LT(Distance(hand.position, left->transform.position()), 1e-5f) << "frame " << frame;
        EXPECT_EQ(hand.positionWeight, 1.0f);
        EXPECT_EQ(hand.rotationWeight, 1.0f);
    }
    Animator::IkGoal hand = animator.ik(AvatarIKGoal::RightHand);
    EXPECT_LT(Distance(hand.position, right->transform.position()), 1e-5f);
    // The two turns are compared by the angle between them, which leaves room for rounding that an
    // exact comparison would not.
    EXPECT_LT(Quat::Angle(hand.rotation, right->transform.rotation()), 0.01f);
    EXPECT_EQ(hand.positionWeight, 1.0f);
}

TEST_F(HandIkTest, ThePassPerIkLayerRunsOncePerLayerAndNoLayerRunsNone) {
    GameObject* figure = engine.CreateObject("Figure");
    Animator& animator = figure->AddComponent<Animator>();
    auto& ik = figure->AddComponent<IkManager>();
    ik.rightLeftIk = Target("Handle", {0, 1, 3});
    // The layer count is set before the first frame, so no earlier pass can have left a goal
    // behind. Between the two frames of this test the count alone changes, which ties the weight's
    // move from 0 to 1 to it.
    animator.ikLayers = 0;
    engine.Frame(kFrame);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    animator.ikLayers = 2;
    engine.Frame(kFrame);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).position, (Vec3{0, 1, 3}));
}

TEST_F(HandIkTest, APassengerSetsOnlyTheLeftHandAndTheRightKeepsItsAnimatedPose) {
    GameObject* figure = engine.CreateObject("Passenger");
    Animator& animator = figure->AddComponent<Animator>();
    figure->AddComponent<IkManager>().rightLeftIk = Target("Handle", {4, 1, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    // Both right-hand weights are checked, since a rotation weight above 0 would still turn the
    // hand even with its position left alone.
    EXPECT_EQ(animator.ik(AvatarIKGoal::RightHand).positionWeight, 0.0f);
    EXPECT_EQ(animator.ik(AvatarIKGoal::RightHand).rotationWeight, 0.0f);
}

TEST_F(HandIkTest, AnIkManagerWithoutAnAnimatorDoesNothing) {
    GameObject* figure = engine.CreateObject("Statue");
    auto& ik = figure->AddComponent<IkManager>();
    ik.rightLeftIk = Target("Handle", {4, 1, 0});
    engine.Frame(kFrame);
    EXPECT_EQ(ik.animator, nullptr);
    // Without an Animator the engine's frame may not reach this method, so it is also called
    // directly. It has to cope with a null animator.
    ik.OnAnimatorIK(0);  // a pass reaching it anyway changes nothing
    EXPECT_EQ(ik.animator, nullptr);
}

TEST_F(HandIkTest, GoalsReadAsTheLatestFramesPassSetThem) {
    GameObject* driver = engine.CreateObject("Driver");
    Animator& animator = driver->AddComponent<Animator>();
    auto& ik = driver->AddComponent<DriverIk>();
    ik.leftHandTarget = Target("Left", {1, 1, 0});
    ik.righhandtarget = Target("Right", {2, 1, 0});
    engine.Frame(kFrame);
    // This has to hold before the test goes on: the zero expected after hiding the figure would
    // mean nothing if the goal had never been set.
    ASSERT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    // Hidden, the figure runs no pass: its hands are no longer pinned.
    driver->SetActive(false);
    // The goals are read after a further frame, not straight after SetActive, because the frame is
    // what brings them up to date.
    engine.Frame(kFrame);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 0.0f);
    // A goal the pass stops setting reads weight 0 in the next frame.
    driver->SetActive(true);
    // The left target stays assigned and serves as the control. Its weight returns to 1, which
    // shows that the pass ran again and that the right hand's 0 comes from its missing target.
    ik.righhandtarget = nullptr;
    engine.Frame(kFrame);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    EXPECT_EQ(animator.ik(AvatarIKGoal::RightHand).positionWeight, 0.0f);
}

}  // namespace

}  // namespace brenko
