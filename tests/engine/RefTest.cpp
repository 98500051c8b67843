/*
 * Checks what a Ref reads as once its target is destroyed, and when the memory goes. A test asks
 * for removal through engine.Destroy or a scene load, which only mark or queue it, and then runs
 * Frames() to carry it out. The Tracked component reports its callbacks to the shared `calls` log
 * and its destructor to `freed`, so a test can tell OnDestroy from the release of memory. After
 * the release a Ref has to read null with removed() true, while an empty Ref reads null with
 * removed() false.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/engine/physics/BoxCollider.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;

// Counts its own destruction, so a test can tell when the memory is freed.
class Tracked : public Described<Tracked> {
public:
    Tracked() = default;
    // Either pointer may be null, which switches that report off. Neither is owned, and a copy of
    // the component writes to the same counter and log.
    Tracked(int* freed, Calls* calls) : freed_(freed), calls_(calls) {}
    Tracked(const Tracked&) = default;
    ~Tracked() override {
        if (freed_) ++*freed_;
    }

    void OnDestroy() override {
        if (calls_) calls_->push_back("Tracked.OnDestroy");
    }
    void OnTriggerEnter(Collider&) override {
        if (calls_) calls_->push_back("Tracked.OnTriggerEnter");
    }

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Tracked>("Tracked").Build();
        return info;
    }

private:
    int* freed_ = nullptr;
    Calls* calls_ = nullptr;
};

class RefTest : public EngineTest {
protected:
    int freed = 0;
    // Set inside a test body and called from a probe's hook in the middle of a frame. Its lambda
    // captures the test's locals by reference, so it must not run after that body has returned.
    std::function<void()> probeDuringFrame;
};

enum class Target { Object, Component, ChildObject, ChildComponent };

struct RefCase {
    const char* name;
    Target target;
};

class RefTargetTest : public RefTest, public ::testing::WithParamInterface<RefCase> {};

// A reference to the removed object, a component on it or anything below it
// reads as the target until the frame's end, and as none from then on.
TEST_P(RefTargetTest, ReadsAsItsTargetUntilTheRemovalTakesEffectThenAsNone) {
    GameObject& root = Make("root");
    GameObject& child = Make("child", &root);
    Tracked& own = root.AddComponent<Tracked>(&freed, nullptr);
    Tracked& below = child.AddComponent<Tracked>(&freed, nullptr);
    Ref<GameObject> object;
    Ref<Tracked> component;
    // Binds just one of the two references; the other stays empty and reads null throughout.
    switch (GetParam().target) {
        case Target::Object: object = &root; break;
        case Target::Component: component = &own; break;
        case Target::ChildObject: object = &child; break;
        case Target::ChildComponent: component = &below; break;
    }
    // Selects the bound reference for the later checks. The choice matters for removed(), which is
    // false for a reference that was never bound.
    bool isObject = GetParam().target == Target::Object || GetParam().target == Target::ChildObject;

    // Runs inside the driver's Update, so the reference is read after Destroy was asked but before
    // the frame has ended.
    probeDuringFrame = [&] {
        engine.Destroy(&root);
        EXPECT_TRUE(isObject ? object.get() != nullptr : component.get() != nullptr);
    };
    GameObject& driver = Make("driver");
    AddProbe(driver, "driver").hooks["Update"] = Once([this] { probeDuringFrame(); });
    Frames(1);

    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(component.get(), nullptr);
    EXPECT_TRUE(isObject ? object.removed() : component.removed());
    // One count comes from the Tracked on root and one from the Tracked on child, although only
    // root was passed to Destroy.
    EXPECT_EQ(freed, 2) << "the object and its child are freed with the frame";
}

INSTANTIATE_TEST_SUITE_P(Removal, RefTargetTest,
                         ::testing::Values(RefCase{"Object", Target::Object},
                                           RefCase{"ComponentOnIt", Target::Component},
                                           RefCase{"Child", Target::ChildObject},
                                           RefCase{"ComponentBelowIt", Target::ChildComponent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RefTest, AnEmptyReferenceIsNoneButNotRemoved) {
    Ref<GameObject> empty;
    EXPECT_EQ(empty.get(), nullptr);
    EXPECT_FALSE(empty.removed());
}

// A freed object's place is used again; the old reference must not read as
// the newcomer.
TEST_F(RefTest, AReferenceToAFreedObjectNeverReadsAsTheObjectThatTakesItsPlace) {
    Ref<GameObject> old = &Make("old");
    engine.Destroy(old);
    Frames(1);
    std::vector<Ref<GameObject>> newcomers;
    // Creating 64 objects gives the freed place ample chance to be handed out again before the old
    // reference is read.
    for (int i = 0; i < 64; ++i) newcomers.push_back(&Make("new"));
    EXPECT_EQ(old.get(), nullptr);
    for (GameObject* o : newcomers) EXPECT_NE(o, nullptr);
}

TEST_F(RefTest, ARemovedObjectIsFreedAfterItsOnDestroyAndItsPendingWorkIsDropped) {
    GameObject& object = Make("object");
    object.AddComponent<Tracked>(&freed, &calls);
    Probe& probe = AddProbe(object, "probe");
    // Five steps and a Ping due after one second are both still pending when the object is
    // destroyed.
    probe.StartSequence(Steps(calls, "s", NextFrame(), 5));
    probe.Invoke("Ping", 1);
    Frames(1);
    Take();

    engine.Destroy(&object);
    EXPECT_EQ(freed, 0) << "freed only at the frame's end";
    Frames(1);
    // The destroyed object still gets its s.2 in the closing frame. OnDisable then comes before
    // either OnDestroy, and the OnDestroy calls follow the order in which the components were
    // added.
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("s.2", "probe.OnDisable", "Tracked.OnDestroy", "probe.OnDestroy"));
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(engine.scheduler.SequenceCount(), 0u);
    EXPECT_EQ(engine.scheduler.CallCount(), 0u);
    // Ninety frames are about 1.5 seconds, past the time at which Ping and steps s.3 to s.5 would
    // have shown up.
    Frames(90);
    EXPECT_THAT(Take(), ElementsAre());
}

TEST_F(RefTest, ASceneLoadFreesTheOldScenesObjectsAndKeepsTheEngineAsSmallAsBefore) {
    engine.scenes.Register("City", 0, [this](Engine& e) {
        GameObject* root = e.CreateObject("block");
        for (int i = 0; i < 20; ++i) e.CreateObject("house", root)->AddComponent<Tracked>(&freed, nullptr);
    });
    // The first load sets the baseline: whatever the engine lists now must be the whole list after
    // 50 reloads too.
    engine.LoadSceneNow(*engine.scenes.Find("City"));
    size_t objectsAfterFirstLoad = engine.objects().size();
    for (int load = 0; load < 50; ++load) {
        engine.scenes.LoadScene("City");
        Frames(1);
    }
    EXPECT_EQ(engine.objects().size(), objectsAfterFirstLoad);
    EXPECT_EQ(engine.components().size(), 20u);
    // Each reload frees the 20 houses' components of the scene before it, 1000 in all. The 20 of
    // the last scene are still alive, which is the component count checked above.
    EXPECT_EQ(freed, 50 * 20);
}

TEST_F(RefTest, AComponentRemovedAloneLeavesItsObjectAndTheOtherComponents) {
    GameObject& object = Make("object");
    Ref<Tracked> removed = &object.AddComponent<Tracked>(&freed, &calls);
    Probe& kept = AddProbe(object, "kept");
    Frames(1);
    Take();

    engine.Destroy(removed.get());
    // The reference still reads as its target, so this asks for the same component twice in one
    // frame. One OnDestroy and one free show that the second request changes nothing.
    engine.Destroy(removed.get());
    Frames(1);
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("Tracked.OnDestroy"));
    EXPECT_EQ(removed.get(), nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(object.GetComponent<Tracked>(), nullptr);
    EXPECT_EQ(object.GetComponent<Probe>(), &kept);
    EXPECT_TRUE(kept.isActiveAndEnabled());
    EXPECT_EQ(engine.ComponentsOf<Tracked>().size(), 0u);
}

// A pending load frees the old scene before the physics step delivers what
// was queued for it.
TEST_F(RefTest, AReportQueuedForObjectsFreedBeforeTheStepIsDropped) {
    engine.scenes.Register("Other", 1, [](Engine&) {});
    GameObject& self = Make("self");
    self.AddComponent<Tracked>(&freed, &calls);
    GameObject& other = Make("other");
    other.AddComponent<BoxCollider>().isTrigger = true;
    // Queued by hand, so the report names both objects before the load frees them.
    engine.physics.Queue({Physics::Report::TriggerEnter, &self, &other});
    engine.scenes.LoadScene("Other");
    Take();
    Frames(2);
    // A delivered report would add Tracked.OnTriggerEnter to this list.
    EXPECT_THAT(Take(), ElementsAre("Tracked.OnDestroy"));
    EXPECT_EQ(freed, 1);
}

TEST(RefAcrossEngines, AReferenceIntoAnEngineThatIsGoneReadsAsNone) {
    Ref<GameObject> kept;
    {
        Engine gone{std::make_unique<MemorySettings>()};
        kept = gone.CreateObject("kept");
        ASSERT_NE(kept.get(), nullptr);
    }
    // The reference has outlived its engine, so it must answer without it, and must not take one
    // of the second engine's objects for its target.
    Engine next{std::make_unique<MemorySettings>()};
    for (int i = 0; i < 16; ++i) next.CreateObject("new");
    EXPECT_EQ(kept.get(), nullptr);
    EXPECT_TRUE(kept.removed());
}

}  // namespace
}  // namespace brenko
