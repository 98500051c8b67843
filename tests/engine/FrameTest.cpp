/*
 * Checks the order of the steps inside one frame, and when the store is committed on a pause
 * report and on quit. The fixture runs an engine over a mocked store whose commits and integer
 * writes go into the same list as the probes' calls, so a single ordered comparison covers
 * behaviours, scene builds, queued work and the store. Where set-up writes calls of its own, the
 * list is cleared before the part under test.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::NiceMock;

class MockSettings : public Settings {
public:
    MOCK_METHOD(int32_t, GetInt, (const std::string&), (const, override));
    MOCK_METHOD(float, GetFloat, (const std::string&), (const, override));
    MOCK_METHOD(std::string, GetString, (const std::string&), (const, override));
    MOCK_METHOD(bool, HasKey, (const std::string&), (const, override));
    MOCK_METHOD(void, SetInt, (const std::string&, int32_t), (override));
    MOCK_METHOD(void, SetFloat, (const std::string&, float), (override));
    MOCK_METHOD(void, SetString, (const std::string&, const std::string&), (override));
    MOCK_METHOD(void, Commit, (), (override));
};

// An engine whose store writes its writes and commits into the calls.
class FrameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    FrameTest() {
        auto settings = std::make_unique<NiceMock<MockSettings>>();
        // The raw pointer must be taken here, because the move into the engine below leaves
        // `settings` empty.
        store = settings.get();
        ON_CALL(*store, Commit()).WillByDefault([this] { calls.push_back("commit"); });
        // Named without arguments, SetInt matches whatever key and value it is given. The other
        // mocked writes record nothing.
        ON_CALL(*store, SetInt).WillByDefault([this](const std::string& key, int32_t) {
            calls.push_back("write " + key);
        });
        engine = std::make_unique<Engine>(std::move(settings));
    }

    Probe& AddProbe(std::string name, std::string label) {
        return engine->CreateObject(std::move(name))->AddComponent<Probe>(calls, std::move(label));
    }

    // Read at the moment of the call, so the suffix tells whether a step ran before or after the
    // frame counter moved on.
    std::string FrameNumber() const { return "@" + std::to_string(engine->time.frameCount); }

    // Declared before the engine and so destroyed after it: a callback that runs while the engine
    // is torn down still has a list to write into.
    Calls calls;
    NiceMock<MockSettings>* store = nullptr;
    std::unique_ptr<Engine> engine;
};

// Scene "A" holds `a`, which in its first Update removes `v` and asks for
// scene "B". A surviving `h` has a sequence and a scheduled call due in the
// same frame, and a delivery source hands work to the main loop queue.
TEST_F(FrameTest, OneFrameRunsItsStepsInOrder) {
    engine->scenes.Register("A", 0, [this](Engine& e) {
        calls.push_back("build A" + FrameNumber());
        Probe& a = e.CreateObject("a")->AddComponent<Probe>(calls, "a");
        GameObject* v = e.CreateObject("v");
        v->AddComponent<Probe>(calls, "v");
        // Both requests are made in the middle of the updates and must wait: v still gets its
        // Update in this frame, and B is built only after the removals.
        a.hooks["Update"] = Once([&e, v] {
            e.Destroy(v);
            e.scenes.LoadScene("B");
        });
    });
    engine->scenes.Register("B", 1, [this](Engine& e) {
        calls.push_back("build B" + FrameNumber());
        e.CreateObject("b")->AddComponent<Probe>(calls, "b");
    });
    Probe& h = AddProbe("h", "h");
    engine->DontDestroyOnLoad(h.gameObject());
    // Uses up h's Start, so that only its Update shows in the frame under test.
    engine->Frame(kFrame);

    // Both delays are shorter than one frame, so the call and the sequence fall due together in
    // the next one.
    h.Invoke("Ping", kFrame / 2);
    h.StartSequence(After(Wait(kFrame / 4), [this] { calls.push_back("h.sequence"); }));
    engine->AddDeliverySource([this] {
        calls.push_back("deliver" + FrameNumber());
        engine->mainLoop.Post([this] { calls.push_back("main loop"); });
    });
    engine->scenes.LoadScene("A");
    calls.clear();

    engine->Frame(kFrame);
    // A was asked for between frames and is built before the counter moves, hence @1. B was asked
    // for during frame 2 and is built at its end, hence @2. The commit comes last, so it takes in
    // what the whole frame wrote.
    EXPECT_THAT(calls, ElementsAre("build A@1", "a.Awake", "a.OnEnable", "v.Awake", "v.OnEnable",  // pending load
                                   "deliver@2", "main loop",                                       // handed over
                                   "a.Start", "v.Start", "h.Update", "a.Update", "v.Update",        // behaviours
                                   "h.sequence", "h.Ping",                                         // due work
                                   "v.OnDisable", "v.OnDestroy",                                   // removals
                                   "a.OnDisable", "a.OnDestroy", "build B@2", "b.Awake", "b.OnEnable",  // load
                                   "commit"));
}

TEST_F(FrameTest, APauseReportReachesActiveBehavioursAndThenCommitsTheStore) {
    Probe& active = AddProbe("active", "active");
    AddProbe("disabled", "disabled").SetEnabled(false);
    AddProbe("hidden", "hidden").gameObject()->SetActive(false);
    // A write made inside the callback must come before the commit, or a game put away for good
    // would lose it.
    active.hooks["Pause"] = [this] { engine->settings().SetInt("saved", 1); };
    engine->Frame(kFrame);
    calls.clear();

    engine->ReportPause(true);
    EXPECT_THAT(calls, ElementsAre("active.Pause", "write saved", "commit"));
    calls.clear();
    engine->ReportPause(false);
    // Only the behaviours' side of a resume is checked, whether or not the store is committed as
    // well.
    std::erase(calls, "commit");
    EXPECT_THAT(calls, ElementsAre("active.Resume"));
}

TEST_F(FrameTest, QuitIsAskedOfTheSystemWithTheStoreCommitted) {
    engine->settings().SetInt("coins", 5);
    // No frame runs here, so the commit has to come from Quit itself.
    engine->Quit();
    EXPECT_TRUE(engine->device.quitRequested);
    EXPECT_THAT(calls, ElementsAre("write coins", "commit"));
}

}  // namespace
}  // namespace brenko
