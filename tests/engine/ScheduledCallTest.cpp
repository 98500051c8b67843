/*
 * Checks when delayed work runs, for calls named through Invoke and for sequences. The first tests
 * cover delay, cancelling, time scale and order; the next ones cover which events end pending
 * work; the last ones check that work registered during a frame waits for the following frame.
 * Time moves only when a test runs frames, so delays can be counted in them: 30 frames make 0.5
 * seconds.
 */
#include <gmock/gmock.h>

#include <tuple>

#include "EngineFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ScheduledCallTest : public EngineTest {
protected:
    // Registers an empty scene for the lifetime tests to load. The frame and Take() then clear
    // away the probe's first callbacks, so the tests see only what they cause.
    void SetUp() override {
        engine.scenes.Register("Other", 1, [](Engine&) {});
        Frames(1);
        Take();
    }

    GameObject& object = Make("object");
    Probe& probe = AddProbe(object, "o");
};

TEST_F(ScheduledCallTest, RunsTheNamedOperationOnceWhenItsDelayHasPassed) {
    probe.Invoke("Ping", 0.5);
    EXPECT_TRUE(probe.IsInvoking("Ping"));
    EXPECT_FALSE(probe.IsInvoking("Pong"));

    // A delay of 0.5 seconds falls due on the 30th frame, so 29 must not be enough.
    Frames(29);
    EXPECT_EQ(Count("o.Ping"), 0);
    Frames(1);
    EXPECT_EQ(Count("o.Ping"), 1);
    EXPECT_FALSE(probe.IsInvoking("Ping"));
    // Another second of frames shows that the call doesn't repeat.
    Frames(60);
    EXPECT_EQ(Count("o.Ping"), 1);
}

TEST_F(ScheduledCallTest, CancelInvokeCancelsEveryPendingCallOfThatNameOnly) {
    probe.Invoke("Ping", 0.1);
    probe.Invoke("Ping", 0.2);
    probe.Invoke("Pong", 0.1);
    probe.CancelInvoke("Ping");
    EXPECT_FALSE(probe.IsInvoking("Ping"));
    EXPECT_TRUE(probe.IsInvoking("Pong"));

    // Thirty frames pass the due times of both cancelled Pings, at 0.1 and 0.2 seconds.
    Frames(30);
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("o.Pong"));
    EXPECT_EQ(engine.scheduler.CallCount(), 0u);
}

TEST_F(ScheduledCallTest, OnlyParameterlessDescribedOperationsCanBeScheduled) {
    // The log may already hold lines, so the two refusals are counted from here, one line each.
    size_t logged = engine.log.lines().size();
    probe.Invoke("Say", 0);
    probe.Invoke("Nothing", 0);
    EXPECT_FALSE(probe.IsInvoking("Say"));
    EXPECT_EQ(engine.scheduler.CallCount(), 0u);
    EXPECT_EQ(engine.log.lines().size(), logged + 2);
    Frames(2);
    EXPECT_THAT(TakeWithoutUpdates(), IsEmpty());
}

TEST_F(ScheduledCallTest, RunsInGameTime) {
    probe.Invoke("Ping", 0.1);
    // With the scale at zero, 100 frames add nothing to the delay. Once it is back at 1, the six
    // frames below make up the full 0.1 seconds.
    engine.time.timeScale = 0;
    Frames(100);
    EXPECT_EQ(Count("o.Ping"), 0);
    engine.time.timeScale = 1;
    Frames(6);
    EXPECT_EQ(Count("o.Ping"), 1);
}

TEST_F(ScheduledCallTest, CallsAndSequencesDueInOneFrameRunInDueOrderThenInTheOrderMade) {
    probe.Invoke("Pong", 0.5);
    probe.Invoke("Ping", 0.2);
    probe.StartSequence(After(Wait(0.3), [this] { calls.push_back("sequence"); }));
    probe.Invoke("Ping", 0.5);
    // One long frame makes all four due at once. They run by due time, 0.2, 0.3 and then 0.5, and
    // the two due at 0.5 run in the order made: Pong before Ping.
    engine.Frame(1.0);
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("o.Ping", "sequence", "o.Pong", "o.Ping"));
}

TEST_F(ScheduledCallTest, WorkCancelledInBulkLeavesTheLiveWorkOnTime) {
    Probe& other = AddProbe(Make("other"), "other");
    probe.Invoke("Ping", 0.5);
    probe.StartSequence(Steps(calls, "s", Wait(0.5), 1));
    // Leaves 1000 cancelled calls and 1000 stopped sequences, all due at 0.1 seconds, ahead of the
    // live work due at 0.5. Discarding them must neither run them nor shift or drop the live work.
    for (int i = 0; i < 1000; ++i) {
        probe.Invoke("Pong", 0.1);
        probe.CancelInvoke("Pong");
        other.StartSequence(Steps(calls, "stopped", Wait(0.1), 1));
        other.StopAllSequences();
    }
    Take();

    Frames(29);
    // `other` was added after the frame in SetUp, so its Start is still to come; nothing else may
    // run before the 30th frame.
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("other.Start"));
    Frames(1);
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("o.Ping", "s.1"));
    EXPECT_EQ(engine.scheduler.CallCount(), 0u);
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
}

// ---- lifetime ----------------------------------------------------------------

enum class Owner { Deactivated, Disabled, Destroyed, SceneReplaced, SceneReplacedButKept };

// `runs` tells whether the pending Ping is still expected after the event.
struct OwnerCase {
    const char* name;
    Owner what;
    bool runs;
};

class ScheduledCallLifetimeTest : public ScheduledCallTest, public ::testing::WithParamInterface<OwnerCase> {
protected:
    void Apply(Owner what) {
        switch (what) {
            case Owner::Deactivated: object.SetActive(false); break;
            case Owner::Disabled: probe.SetEnabled(false); break;
            case Owner::Destroyed: engine.Destroy(&object); break;
            case Owner::SceneReplaced: engine.scenes.LoadScene("Other"); break;
            case Owner::SceneReplacedButKept:
                // Marked before the load is asked for, so the object is already kept when the old
                // scene is removed.
                engine.DontDestroyOnLoad(&object);
                engine.scenes.LoadScene("Other");
                break;
        }
    }
};

TEST_P(ScheduledCallLifetimeTest, DiesWithItsBehaviourOnly) {
    probe.Invoke("Ping", 0.5);
    Apply(GetParam().what);
    // Sixty frames cover the 0.5 second delay twice, and give a removal or load time to take
    // effect before the call is due.
    Frames(60);
    EXPECT_EQ(Count("o.Ping"), GetParam().runs ? 1 : 0);
    // Zero in every case: the call has either run or been dropped along with its behaviour.
    EXPECT_EQ(engine.scheduler.CallCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Owner, ScheduledCallLifetimeTest,
                         ::testing::Values(OwnerCase{"Deactivated", Owner::Deactivated, true},
                                           OwnerCase{"Disabled", Owner::Disabled, true},
                                           OwnerCase{"Destroyed", Owner::Destroyed, false},
                                           OwnerCase{"SceneReplaced", Owner::SceneReplaced, false},
                                           OwnerCase{"SceneReplacedButKept", Owner::SceneReplacedButKept, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- work registered during a frame --------------------------------------------

enum class Where { Start, Update, SequenceStep, ScheduledCall, LoadAskedBetweenFrames, LoadAskedInAFrame };
enum class What { NextFrame, WaitZero, InvokeZero };
// Both name tables are indexed by the enum's value, so their entries must stay in the order of the
// enumerators.
const char* const kWhereNames[] = {"Start", "Update", "SequenceStep", "ScheduledCall", "LoadAskedBetweenFrames",
                                   "LoadAskedInAFrame"};
const char* const kWhatNames[] = {"NextFrame", "WaitZero", "InvokeZero"};

// Counts Frame() calls: during the k-th call, `frameCall` is k.
class DeferralTest : public EngineTest, public ::testing::WithParamInterface<std::tuple<Where, What>> {
protected:
    void SetUp() override {
        // The object has to outlive the load of "Next", whose builder registers the work on this
        // same probe.
        engine.DontDestroyOnLoad(&object);
        engine.scenes.Register("Next", 1, [this](Engine&) { RegisterWork(); });
        // Invoke can only name an operation, so its run is recorded through this hook, while the
        // sequences record theirs in a lambda.
        probe.hooks["Pong"] = [this] { ran = frameCall; };
    }

    // Runs inside whichever callback Arrange chose, and notes the current frame call before
    // handing over the work to be timed.
    void RegisterWork() {
        registered = frameCall;
        switch (std::get<What>(GetParam())) {
            case What::NextFrame: probe.StartSequence(After(NextFrame(), [this] { ran = frameCall; })); break;
            case What::WaitZero: probe.StartSequence(After(Wait(0), [this] { ran = frameCall; })); break;
            case What::InvokeZero: probe.Invoke("Pong", 0); break;
        }
    }

    // Called before the first counted frame. It only places RegisterWork where it will be reached;
    // the registration itself has to happen during a frame.
    void Arrange(Where where) {
        auto registerWork = [this] { RegisterWork(); };
        switch (where) {
            case Where::Start: probe.hooks["Start"] = registerWork; break;
            // Update comes every frame, and a second registration would overwrite `registered`, so
            // the hook is wrapped in Once.
            case Where::Update: probe.hooks["Update"] = Once(registerWork); break;
            case Where::SequenceStep: probe.StartSequence(After(NextFrame(), registerWork)); break;
            case Where::ScheduledCall:
                probe.hooks["Ping"] = registerWork;
                probe.Invoke("Ping", 0);
                break;
            case Where::LoadAskedBetweenFrames: engine.scenes.LoadScene("Next"); break;
            case Where::LoadAskedInAFrame:
                probe.hooks["Update"] = Once([this] { engine.scenes.LoadScene("Next"); });
                break;
        }
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            // Counted before the frame runs, so a callback inside the first Frame() call already
            // sees 1.
            ++frameCall;
            engine.Frame(kFrame);
        }
    }

    GameObject& object = Make("object");
    Probe& probe = AddProbe(object, "o");
    int frameCall = 0;
    // -1 means not happened yet, which differs from 0, the count before any frame.
    int registered = -1;
    int ran = -1;
};

TEST_P(DeferralTest, RunsInTheFrameAfterTheOneThatRegisteredIt) {
    Arrange(std::get<Where>(GetParam()));
    RunFrames(4);
    ASSERT_GT(registered, 0) << "not registered inside a frame";
    // Work registered in frame call 1 must run in call 2, even with a zero delay. Four frames
    // leave room for work that runs too late to be caught as well.
    EXPECT_EQ(ran, registered + 1);
}

INSTANTIATE_TEST_SUITE_P(
    WhereAndWhat, DeferralTest,
    ::testing::Combine(::testing::Values(Where::Start, Where::Update, Where::SequenceStep, Where::ScheduledCall,
                                         Where::LoadAskedBetweenFrames, Where::LoadAskedInAFrame),
                       ::testing::Values(What::NextFrame, What::WaitZero, What::InvokeZero)),
    [](const auto& info) {
        // Joins both names, as in Update_WaitZero, so each of the 18 combinations gets a distinct
        // test name.
        return std::string(kWhereNames[int(std::get<Where>(info.param))]) + "_" +
               kWhatNames[int(std::get<What>(info.param))];
    });

}  // namespace
}  // namespace brenko
