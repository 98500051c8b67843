/*
 * Checks how one scene takes the place of another. LoadScene only asks, and a following or running
 * frame makes the change, while LoadSceneNow makes it before returning. Each scene builder adds
 * one probe and logs a "built" line, so the call log shows teardown, building and first callbacks
 * in order. Other tests cover objects kept through a load and objects destroyed while their own
 * scene is loading.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Two scenes, each one object with a probe named after the scene.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        // The builder runs later, once for each load, so it keeps its own std::string copy of the
        // name instead of the loop variable.
        for (auto [name, index] : {std::pair{"Menu", 0}, std::pair{"Play", 1}})
            engine.scenes.Register(name, index, [this, name = std::string(name)](Engine&) {
                AddProbe(Make(name), name);
                // Logged after the probe is added, yet Awake shows up after this line in the
                // tests: callbacks wait until the builder has returned.
                calls.push_back("built " + name);
            });
    }

    // The result of Find is dereferenced unchecked, so the name must be registered.
    void LoadNow(const std::string& name) { engine.LoadSceneNow(*engine.scenes.Find(name)); }

    std::vector<std::string> ObjectNames() const {
        std::vector<std::string> names;
        for (GameObject* o : engine.objects()) names.push_back(o->name);
        return names;
    }
};

TEST_F(SceneTest, ALoadAskedDuringAFrameReplacesTheSceneAtItsEnd) {
    LoadNow("Menu");
    Probe& asker = *engine.objects().front()->GetComponent<Probe>();
    Probe& later = AddProbe(Make("later"), "later");
    later.StartSequence(Steps(calls, "s", NextFrame(), 2));
    // Gets the first Start calls and s.1 out of the way, so the log taken below covers the loading
    // frame alone.
    Frames(1);
    asker.hooks["Update"] = Once([&] { EXPECT_TRUE(engine.scenes.LoadScene("Play")); });
    Take();

    Frames(1);
    // The load asked in Menu.Update doesn't cut the frame short: later.Update and s.2 still run.
    // The old objects are then disabled and destroyed one after another before the new scene is
    // built. Play gets Awake and OnEnable in this frame, but Start only in the next.
    EXPECT_THAT(Take(), ElementsAre("Menu.Update", "later.Update", "s.2", "Menu.OnDisable", "Menu.OnDestroy",
                                    "later.OnDisable", "later.OnDestroy", "built Play", "Play.Awake",
                                    "Play.OnEnable"));
    EXPECT_EQ(engine.scenes.active()->name, "Play");
    EXPECT_EQ(engine.scenes.activeBuildIndex(), 1);
    EXPECT_THAT(ObjectNames(), ElementsAre("Play"));

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("Play.Start", "Play.Update"));
}

TEST_F(SceneTest, LoadsByNameOrBuildIndexAndRefusesUnknownOnes) {
    LoadNow("Menu");
    EXPECT_EQ(engine.scenes.activeBuildIndex(), 0);
    // A refused load returns false and queues nothing, so the frame below leaves Menu in place.
    EXPECT_FALSE(engine.scenes.LoadScene("Garage"));
    EXPECT_FALSE(engine.scenes.LoadScene(7));
    Frames(1);
    EXPECT_EQ(engine.scenes.active()->name, "Menu");
    EXPECT_THAT(ObjectNames(), ElementsAre("Menu"));

    EXPECT_TRUE(engine.scenes.LoadScene(1));
    Frames(1);
    EXPECT_EQ(engine.scenes.active()->name, "Play");
    EXPECT_TRUE(engine.scenes.LoadScene(1));  // a reload by build index builds the scene anew
    Take();
    Frames(1);
    // Asked between frames, the load comes before the frame's updates. The old Play gets no
    // further Update, and the new one has its Start and Update in the same frame.
    EXPECT_THAT(Take(), ElementsAre("Play.OnDisable", "Play.OnDestroy", "built Play", "Play.Awake", "Play.OnEnable",
                                    "Play.Start", "Play.Update"));
}

TEST_F(SceneTest, ObjectsMarkedToSurviveKeepTheirChildrenSequencesAndScheduledCalls) {
    LoadNow("Menu");
    GameObject& root = Make("root");
    GameObject& child = Make("child", &root);
    Probe& keeper = AddProbe(child, "keeper");
    // Only the child is marked, but the root is kept with it, as the check on survivesLoads()
    // shows.
    engine.DontDestroyOnLoad(&child);
    keeper.StartSequence(Steps(calls, "s", NextFrame(), 3));
    keeper.Invoke("Ping", 2 * kFrame);
    EXPECT_TRUE(root.survivesLoads());

    engine.scenes.LoadScene("Play");
    // Three frames reach both s.3 and the Ping due after two, so each has to come through the load
    // to be counted.
    Frames(3);
    EXPECT_THAT(ObjectNames(), UnorderedElementsAre("root", "child", "Play"));
    EXPECT_TRUE(Alive(&child));
    EXPECT_EQ(Count("s.3"), 1);
    EXPECT_EQ(Count("keeper.Ping"), 1);
    EXPECT_EQ(Count("keeper.OnDisable"), 0);
}

TEST_F(SceneTest, LoadingAtOnceLeavesOnlyLiveObjectsListed) {
    LoadNow("Menu");
    LoadNow("Play");
    // No frame has run since the loads, so the old scene's objects must already be off the lists.
    EXPECT_THAT(ObjectNames(), ElementsAre("Play"));
    ASSERT_EQ(engine.components().size(), 1u);
    EXPECT_EQ(engine.components().front()->gameObject()->name, "Play");
}

// A duplicate that removes itself from its Awake, as a singleton does.
class SelfRemovingSceneTest : public SceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SelfRemovingSceneTest, AnObjectRemovedWhileItsSceneLoadsIsGoneByTheEndOfThatFrame) {
    const bool askedInAFrame = GetParam();
    engine.scenes.Register("Duplicate", 2, [this](Engine&) {
        GameObject& duplicate = Make("duplicate");
        Probe& probe = AddProbe(duplicate, "duplicate");
        // The hook is set while the builder runs, in time for the Awake that follows it.
        probe.hooks["Awake"] = [this, &duplicate] { engine.Destroy(&duplicate); };
    });
    LoadNow("Menu");
    Frames(1);
    // The two cases reach the load at different points, inside a running frame or ahead of the
    // next one. Both get a single frame to finish the removal.
    if (askedInAFrame) {
        Probe& asker = *engine.objects().front()->GetComponent<Probe>();
        asker.hooks["Update"] = Once([this] { engine.scenes.LoadScene("Duplicate"); });
    } else {
        engine.scenes.LoadScene("Duplicate");
    }
    Frames(1);
    EXPECT_THAT(ObjectNames(), IsEmpty());
    EXPECT_EQ(Count("duplicate.OnDestroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(Load, SelfRemovingSceneTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "AskedInAFrame" : "AskedBetweenFrames"; });

}  // namespace
}  // namespace brenko
