// The frame updates the started, enabled behaviours on shown objects, in
// creation order, and an update that switches others on or off takes effect
// within the same walk; the engine's lists of components by type follow
// components as they come and go.

#include <gmock/gmock.h>

#include "engine/EngineFixture.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A component with no Update of its own, beside the probes.
class Quiet : public Described<Quiet> {
public:
    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Quiet>("Quiet").Build();
        return info;
    }
};

class UpdateListTest : public EngineTest {
protected:
    // Probes a, b, c on objects of their own, started; the last frame's
    // calls taken.
    void SetUp() override {
        for (const char* label : {"a", "b", "c"}) probes.push_back(&AddProbe(Make(label), label));
        Frames(1);
        Take();
    }

public:
    Probe& probe(char label) { return *probes[size_t(label - 'a')]; }

protected:
    std::vector<Probe*> probes;
};

// The calls of the frame without the enable callbacks.
Calls UpdatesOnly(Calls calls) {
    std::erase_if(calls, [](const std::string& call) { return !call.ends_with(".Update"); });
    return calls;
}

struct WalkCase {
    const char* name;
    char actor;
    // What the actor's Update does to the others.
    std::function<void(UpdateListTest&)> act;
    Calls thisFrame;
    Calls nextFrame;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class UpdateWalkTest : public UpdateListTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(UpdateWalkTest, ChangesMadeByAnUpdateTakeEffectInTheSameWalk) {
    const WalkCase& c = GetParam();
    probe(c.actor).hooks["Update"] = Once([&] { c.act(*this); });
    Frames(1);
    EXPECT_EQ(UpdatesOnly(Take()), c.thisFrame);
    Frames(1);
    EXPECT_EQ(UpdatesOnly(Take()), c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, UpdateWalkTest,
    ::testing::Values(
        WalkCase{"DisablingALaterOne", 'a', [](UpdateListTest& t) { t.probe('c').SetEnabled(false); },
                 {"a.Update", "b.Update"}, {"a.Update", "b.Update"}},
        WalkCase{"HidingALaterOne", 'a', [](UpdateListTest& t) { t.probe('b').gameObject()->SetActive(false); },
                 {"a.Update", "c.Update"}, {"a.Update", "c.Update"}},
        WalkCase{"DisablingItself", 'b', [](UpdateListTest& t) { t.probe('b').SetEnabled(false); },
                 {"a.Update", "b.Update", "c.Update"}, {"a.Update", "c.Update"}},
        WalkCase{"DisablingAnEarlierOne", 'c', [](UpdateListTest& t) { t.probe('a').SetEnabled(false); },
                 {"a.Update", "b.Update", "c.Update"}, {"b.Update", "c.Update"}},
        WalkCase{"DisablingAndEnablingAgain", 'a',
                 [](UpdateListTest& t) {
                     t.probe('b').SetEnabled(false);
                     t.probe('b').SetEnabled(true);
                 },
                 {"a.Update", "b.Update", "c.Update"}, {"a.Update", "b.Update", "c.Update"}},
        WalkCase{"DisablingTheNextAndTheOneAfter", 'a',
                 [](UpdateListTest& t) {
                     t.probe('b').SetEnabled(false);
                     t.probe('c').SetEnabled(false);
                 },
                 {"a.Update"}, {"a.Update"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateListTest, AStartedBehaviourSwitchedBackOnIsUpdatedInTheWalkWhenItComesLater) {
    probe('c').SetEnabled(false);
    probe('b').hooks["Update"] = Once([&] { probe('c').SetEnabled(true); });
    probe('c').hooks["OnEnable"] = Once([&] { probe('a').SetEnabled(true); });
    Frames(1);
    EXPECT_THAT(UpdatesOnly(Take()), ElementsAre("a.Update", "b.Update", "c.Update"));

    // Switched back on by a later one: its turn has passed this frame.
    probe('a').SetEnabled(false);
    probe('c').hooks["Update"] = Once([&] { probe('a').SetEnabled(true); });
    Frames(1);
    EXPECT_THAT(UpdatesOnly(Take()), ElementsAre("b.Update", "c.Update"));
    Frames(1);
    EXPECT_THAT(UpdatesOnly(Take()), ElementsAre("a.Update", "b.Update", "c.Update"));
}

TEST_F(UpdateListTest, OnlyTheirStartLetsBehavioursSwitchedOnBeforeTheFrameBeUpdated) {
    GameObject& later = MakeInactive("later");
    AddProbe(later, "d");
    later.SetActive(true);
    Take();
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("d.Start", "a.Update", "b.Update", "c.Update", "d.Update"));
}

TEST_F(UpdateListTest, ComponentListsByTypeFollowComponentsAsTheyComeAndGo) {
    GameObject& crate = Make("crate");
    auto& box = crate.AddComponent<BoxCollider>();
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&box));

    GameObject& ball = Make("ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    ball.AddComponent<Quiet>();
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&box, &sphere));
    EXPECT_THAT(engine.ComponentsOf<BoxCollider>(), ElementsAre(&box));

    engine.Destroy(&box);
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&box, &sphere)) << "removed at the end of the frame";
    Frames(1);
    EXPECT_THAT(engine.ComponentsOf<Collider>(), ElementsAre(&sphere));
    EXPECT_THAT(engine.ComponentsOf<BoxCollider>(), IsEmpty());

    engine.Destroy(&ball);
    Frames(1);
    EXPECT_THAT(engine.ComponentsOf<Collider>(), IsEmpty());
    EXPECT_THAT(engine.ComponentsOf<Quiet>(), IsEmpty());
}

// Told by the class: the frame leaves out behaviours whose Update is the
// empty one they inherit.
TEST_F(UpdateListTest, ABehaviourHasAnUpdateWhenItsClassDeclaresOne) {
    GameObject& object = Make("mixed");
    EXPECT_TRUE(AddProbe(object, "d").HasUpdate());
    EXPECT_FALSE(object.AddComponent<Quiet>().HasUpdate());
    EXPECT_FALSE(object.AddComponent<BoxCollider>().HasUpdate());
}

}  // namespace
}  // namespace brenko
