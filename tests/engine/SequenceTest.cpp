/*
 * Runs coroutine sequences on a probe component and checks which steps run in which frame, what
 * ends a run early and how long waits last. A sequence appends named steps to `calls`; Frames
 * moves the engine on, and Take hands over the steps recorded since the last Take. SequenceCount
 * then shows whether the scheduler still holds a run. The parameterised fixtures build on
 * SequenceTest: one applies an event to a running sequence, one hides the object from within, and
 * one counts frames by starting a wait from Update.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The probe's own callbacks go to `lifecycle`, so that `calls` holds only the
// steps of the sequences under test.
class SequenceTest : public EngineTest {
protected:
    // The members are built in this order and lean on it: `object` needs `parent`, and `probe`
    // lives on `object` and is handed `lifecycle`.
    Calls lifecycle;
    GameObject& parent = Make("parent");
    GameObject& object = Make("object", &parent);
    Probe& probe = object.AddComponent<Probe>(lifecycle, "probe");
};

// Records "before", hides its own object after `framesFirst` frames, records
// "after", then waits once more.
Sequence HideSelf(Calls& calls, GameObject& self, int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await NextFrame();
    calls.push_back("before");
    self.SetActive(false);
    calls.push_back("after");
    // Hiding the object does not cut off the step under way, so "after" is still recorded. The run
    // ends at this wait, and "resumed" must not appear.
    co_await NextFrame();
    calls.push_back("resumed");
}

Sequence Inner(Calls& calls) {
    calls.push_back("inner.0");
    co_await NextFrame();
    calls.push_back("inner.1");
}

Sequence Outer(Calls& calls) {
    calls.push_back("outer.0");
    // The end of the inner sequence costs no frame of its own: the frame that runs "inner.1" goes
    // straight on to "outer.1".
    co_await Inner(calls);
    calls.push_back("outer.1");
    co_await NextFrame();
    calls.push_back("outer.2");
}

TEST_F(SequenceTest, StepsBeforeTheFirstWaitRunInsideTheStartingCall) {
    probe.StartSequence(Steps(calls, "s", NextFrame(), 2));
    EXPECT_THAT(Take(), ElementsAre("s.0"));
    EXPECT_EQ(engine.scheduler.SequenceCount(), 1u);

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("s.1"));
    // The last step falls in the first of these two frames; the second shows that a finished
    // sequence adds nothing more.
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("s.2"));
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

TEST_F(SequenceTest, SeveralRunAtOnceEachOnItsOwnWaits) {
    Frames(1);
    probe.StartSequence(Steps(calls, "fast", Wait(kFrame), 3));
    probe.StartSequence(Steps(calls, "slow", Wait(2.5 * kFrame), 2));
    Frames(6);
    // The fast waits end in frames 1, 2 and 3 after the start. The slow ones need 2.5 frames, so
    // they end in frame 3 and, counted anew from there, in frame 6. In frame 3 the slow step comes
    // first, its wait having begun before the fast one's.
    EXPECT_THAT(Take(), ElementsAre("fast.0", "slow.0", "fast.1", "fast.2", "slow.1", "fast.3", "slow.2"));
}

TEST_F(SequenceTest, AwaitingAnotherSequenceRunsItAsOneStep) {
    probe.StartSequence(Outer(calls));
    EXPECT_THAT(Take(), ElementsAre("outer.0", "inner.0"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("inner.1", "outer.1"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("outer.2"));
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

TEST_F(SequenceTest, ARunInsideAnAwaitedSequenceDiesAsAWhole) {
    probe.StartSequence(Outer(calls));
    // Both switches come before the next frame, so the object is shown again by the time the inner
    // wait would have ended. The run has to end at the hiding itself, inner and outer together.
    object.SetActive(false);
    object.SetActive(true);
    Take();
    Frames(3);
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

TEST_F(SequenceTest, NotStartedOnAnInactiveObject) {
    object.SetActive(false);
    probe.StartSequence(Steps(calls, "s", NextFrame(), 1));
    Frames(2);
    EXPECT_THAT(Take(), IsEmpty());
    // Calling back() on an empty log would be undefined, so the test stops here if nothing was
    // logged.
    ASSERT_FALSE(engine.log.lines().empty());
    EXPECT_EQ(engine.log.lines().back().level, Log::Level::Error);
}

// ---- lifetime ----------------------------------------------------------------

enum class Lifetime { Deactivate, DeactivateParent, Destroy, ReplaceScene, Disable, StopAll };

struct LifetimeCase {
    const char* name;
    Lifetime what;
    // Steps that still run in the six frames after it, three of them after
    // everything still there was switched back on.
    int stepsAfter;
};

class SequenceLifetimeTest : public SequenceTest, public ::testing::WithParamInterface<LifetimeCase> {
protected:
    void Apply(Lifetime what) {
        switch (what) {
            case Lifetime::Deactivate: object.SetActive(false); break;
            case Lifetime::DeactivateParent: parent.SetActive(false); break;
            case Lifetime::Destroy: engine.Destroy(&object); break;
            case Lifetime::ReplaceScene: engine.scenes.LoadScene("Other"); break;
            case Lifetime::Disable: probe.SetEnabled(false); break;
            case Lifetime::StopAll: probe.StopAllSequences(); break;
        }
    }

    // Only what is still there: a removed object is freed at its frame's end.
    void SwitchBackOn() {
        if (liveParent) parent.SetActive(true);
        if (liveObject) object.SetActive(true);
        if (liveProbe) probe.SetEnabled(true);
    }

    // Taken while everything is alive, because `object` and `probe` are plain references that
    // cannot tell when their target is gone. In the Destroyed case only the parent is left to
    // switch back on.
    Ref<GameObject> liveParent{&parent};
    Ref<GameObject> liveObject{&object};
    Ref<Probe> liveProbe{&probe};
};

TEST_P(SequenceLifetimeTest, DiesWithItsObjectNotWithItsBehaviourAndStaysDead) {
    engine.scenes.Register("Other", 1, [](Engine&) {});
    // Ten waits outlast the 1 + 3 + 3 frames below, so a run that survives is still waiting at the
    // end and the scheduler counts 1.
    probe.StartSequence(Steps(calls, "s", NextFrame(), 10));
    Frames(1);
    Apply(GetParam().what);
    // Drops "s.0" and "s.1", which ran before the event, so that the size below counts only later
    // steps.
    Take();

    Frames(3);
    SwitchBackOn();
    Frames(3);
    EXPECT_EQ(Take().size(), size_t(GetParam().stepsAfter));
    EXPECT_EQ(engine.scheduler.SequenceCount(), GetParam().stepsAfter == 6 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owner, SequenceLifetimeTest,
    ::testing::Values(LifetimeCase{"Deactivated", Lifetime::Deactivate, 0},
                      LifetimeCase{"ParentDeactivated", Lifetime::DeactivateParent, 0},
                      // removed at the end of the next frame, after that frame's step
                      LifetimeCase{"Destroyed", Lifetime::Destroy, 1},
                      LifetimeCase{"SceneReplaced", Lifetime::ReplaceScene, 0},
                      LifetimeCase{"BehaviourDisabled", Lifetime::Disable, 6},
                      LifetimeCase{"StoppedByItsBehaviour", Lifetime::StopAll, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class HideSelfTest : public SequenceTest, public ::testing::WithParamInterface<int> {};

TEST_P(HideSelfTest, ASequenceThatHidesItsOwnObjectStopsAtItsNextWait) {
    probe.StartSequence(HideSelf(calls, object, GetParam()));
    Frames(3);
    // Showing the object again must not revive the run: "resumed" would turn up in the two frames
    // below.
    object.SetActive(true);
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("before", "after"));
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

// 0: inside the starting call; 1: in a step the frame resumed.
INSTANTIATE_TEST_SUITE_P(WhenHidden, HideSelfTest, ::testing::Values(0, 1));

TEST_F(SequenceTest, ASequenceStartedWhileItsSceneIsBuiltDiesWhenItsObjectIsHiddenBeforeItWakes) {
    {
        // The scope stays open until the closing brace, so the object is hidden while the scene is
        // still being built. The start is accepted even so and "s.0" runs at once, unlike on a
        // hidden object, where no step runs and an error is logged.
        Engine::BuildScope scope(engine);
        GameObject& built = Make("built");
        Probe& owner = built.AddComponent<Probe>(lifecycle, "owner");
        owner.StartSequence(Steps(calls, "s", NextFrame(), 3));
        built.SetActive(false);
    }
    Frames(3);
    EXPECT_THAT(Take(), ElementsAre("s.0"));
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

// ---- clocks --------------------------------------------------------------------

class WaitEndTest : public SequenceTest {
protected:
    // Starts `wait` from inside the next frame's Update; returns the frames
    // from that frame to the one in which the wait ended (0: not within `limit`).
    int FramesUntilEnd(WaitAwaiter wait, double frameSeconds, int limit = 200) {
        // A wait ends at least one frame after the one that started it, so `ended` cannot be a
        // real frame count of 0, and 0 can stand for "not yet".
        uint64_t started = 0, ended = 0;
        probe.hooks["Update"] = Once([&] {
            started = engine.time.frameCount;
            probe.StartSequence(After(wait, [&] { ended = engine.time.frameCount; }));
        });
        // The first pass is the frame whose Update starts the wait, hence `<=`: with a limit of
        // 100 the wait gets 100 frames after that one.
        for (int i = 0; i <= limit && !ended; ++i) engine.Frame(frameSeconds);
        // A wait still running would reach into the next measurement and could write to `ended`
        // after this call has returned.
        probe.StopAllSequences();
        return ended ? int(ended - started) : 0;
    }
};

struct BoundaryCase {
    Clock clock;
    double frameSeconds;
    double waitSeconds;
    int frames;
};

void PrintTo(const BoundaryCase& c, std::ostream* out) {
    *out << (c.clock == Clock::Game ? "Wait(" : "WaitRealtime(") << c.waitSeconds << ") in frames of "
         << c.frameSeconds << " s";
}

class WaitBoundaryTest : public WaitEndTest, public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(WaitBoundaryTest, EndsAtTheFirstFrameWithTheWholeWaitBehindIt) {
    const BoundaryCase& c = GetParam();
    Frames(37, c.frameSeconds);  // a clock that has summed many frames
    WaitAwaiter wait = c.clock == Clock::Game ? Wait(c.waitSeconds) : WaitRealtime(c.waitSeconds);
    EXPECT_EQ(FramesUntilEnd(wait, c.frameSeconds), c.frames);
}

// The cases around 0.3 s pin the slack. In frames of 0.1 s, a wait 0.9e-6 s longer still ends in
// frame 3, while one 2e-6 s longer takes a fourth. A wait 2e-6 s shorter also needs frame 3, as
// 0.2 s is not enough. A wait of 0 still takes one frame.
INSTANTIATE_TEST_SUITE_P(
    Clocks, WaitBoundaryTest,
    ::testing::Values(BoundaryCase{Clock::Game, 1.0 / 60, 1.0, 60}, BoundaryCase{Clock::Real, 1.0 / 60, 1.0, 60},
                      BoundaryCase{Clock::Game, 1.0 / 60, 0.5, 30}, BoundaryCase{Clock::Game, 1.0 / 60, 1.0 / 60, 1},
                      BoundaryCase{Clock::Game, 1.0 / 60, 0, 1}, BoundaryCase{Clock::Game, 0.1, 0.3, 3},
                      BoundaryCase{Clock::Game, 0.1, 0.3 + 0.9e-6, 3}, BoundaryCase{Clock::Game, 0.1, 0.3 + 2e-6, 4},
                      BoundaryCase{Clock::Real, 0.1, 0.3 + 0.9e-6, 3}, BoundaryCase{Clock::Real, 0.1, 0.3 + 2e-6, 4},
                      BoundaryCase{Clock::Game, 0.1, 0.3 - 2e-6, 3}));

TEST_F(WaitEndTest, NextFrameResumesInTheNextFrameWhateverTheTimeScale) {
    engine.time.timeScale = 0;
    EXPECT_EQ(FramesUntilEnd(NextFrame(), kFrame), 1);
}

TEST_F(WaitEndTest, AtTimeScaleZeroGameWaitsStandStillAndRealWaitsGoOn) {
    engine.time.timeScale = 0;
    EXPECT_EQ(FramesUntilEnd(WaitRealtime(0.5), kFrame), 30);
    EXPECT_EQ(FramesUntilEnd(Wait(0), kFrame, 100), 1) << "a wait of 0 needs no time to pass";
    // The 0 means no end within 100 frames: no game time passes, so even a wait of one frame is
    // never over.
    EXPECT_EQ(FramesUntilEnd(Wait(kFrame), kFrame, 100), 0);
}

TEST_F(SequenceTest, AGameWaitCountsOnlyTheGameTimeThatPassed) {
    // The wait needs the game time of 60 full-speed frames. The first 30 count whole, the 100 at
    // scale 0 count nothing, and the rest count half: 59 of them bring the sum to 59.5, the 60th
    // to 60.
    probe.StartSequence(Steps(calls, "s", Wait(1.0), 1));
    Frames(30);
    engine.time.timeScale = 0;
    Frames(100);
    engine.time.timeScale = 0.5f;
    Frames(59);
    EXPECT_THAT(Take(), ElementsAre("s.0"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("s.1"));
}

}  // namespace
}  // namespace brenko
