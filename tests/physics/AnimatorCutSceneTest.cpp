/*
 * Checks two engine components by stepping a bare engine at sixty frames a second. The animator
 * tests cover the IK pass, which calls back into behaviours on the same object, and the rule that
 * parameters must be declared. The cut-scene tests count calls of onEnd while time runs, stands
 * still, or the object is hidden.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Animator.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Described.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"

namespace brenko {
namespace {

constexpr double kFrame = 1.0 / 60;

class IkProbe : public Described<IkProbe> {
public:
    int passes = 0;
    void OnAnimatorIK(int) override {
        ++passes;
        // The goal is set from inside the pass, and the test reads it back from the animator after
        // the frame.
        GetComponent<Animator>()->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
    }
    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<IkProbe>("IkProbe").Build();
        return info;
    }
};

class AnimatorCutSceneTest : public ::testing::Test {
protected:
    void RunFor(double seconds) {
        // The small slack keeps rounding in the summed frame times from adding one frame too many.
        double until = engine.time.time + seconds;
        while (engine.time.time < until - 1e-9) engine.Frame(kFrame);
    }
    Engine engine{std::make_unique<MemorySettings>()};
};

TEST_F(AnimatorCutSceneTest, TheIkPassRunsEachFrameOnlyWhileTheAnimatorIsEnabled) {
    GameObject* driver = engine.CreateObject("Driver");
    Animator& animator = driver->AddComponent<Animator>();
    IkProbe& probe = driver->AddComponent<IkProbe>();
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(probe.passes, 2);
    EXPECT_EQ(animator.ik(AvatarIKGoal::LeftHand).position, (Vec3{1, 2, 3}));
    animator.SetEnabled(false);
    engine.Frame(kFrame);
    EXPECT_EQ(probe.passes, 2);
}

TEST_F(AnimatorCutSceneTest, OnlyDeclaredParametersCanBeSet) {
    Animator& door = engine.CreateObject("Door")->AddComponent<Animator>();
    door.AddBool("Gate");
    door.SetBool("Gate", true);
    // Setting an undeclared name neither fails nor declares it; reading it gives false.
    door.SetBool("Typo", true);
    EXPECT_TRUE(door.GetBool("Gate"));
    EXPECT_FALSE(door.HasBool("Typo"));
    EXPECT_FALSE(door.GetBool("Typo"));
}

TEST_F(AnimatorCutSceneTest, ACutSceneEndsAfterItsLengthOfGameTime) {
    GameObject* scene = engine.CreateObject("Opening");
    scene->SetActive(false);
    CutScene& cut = scene->AddComponent<CutScene>();
    cut.length = 2;
    int ended = 0;
    cut.onEnd = {[&] { ++ended; }};
    scene->SetActive(true);
    RunFor(1.9);
    EXPECT_EQ(ended, 0);
    engine.time.timeScale = 0;
    // RunFor would wait for engine time to move on, so the paused stretch counts frames instead:
    // 300 of them, five seconds' worth.
    for (int i = 0; i < 300; ++i) engine.Frame(kFrame);
    EXPECT_EQ(ended, 0);
    engine.time.timeScale = 1;
    RunFor(0.2);
    EXPECT_EQ(ended, 1);
    RunFor(5);
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimatorCutSceneTest, AHiddenCutSceneEndsNothingAndReplaysFromItsStart) {
    GameObject* scene = engine.CreateObject("Middle");
    CutScene& cut = scene->AddComponent<CutScene>();
    cut.length = 2;
    int ended = 0;
    cut.onEnd = {[&] { ++ended; }};
    RunFor(1.5);
    scene->SetActive(false);
    RunFor(3);
    EXPECT_EQ(ended, 0);
    scene->SetActive(true);
    // Were the first 1.5 seconds kept, this run would pass the length of 2; from a fresh start it
    // ends only with the 0.6 more.
    RunFor(1.5);
    EXPECT_EQ(ended, 0);
    EXPECT_NEAR(cut.played(), 1.5, 1e-6);
    RunFor(0.6);
    EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace brenko
