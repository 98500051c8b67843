/*
 * Checks when behaviours receive their lifecycle calls, and how objects wake, are removed and are
 * found. Probes write each call into the fixture's list, hooks act from inside a callback, and
 * Take() empties the list so that a check sees only what happened since the last one. An active
 * object wakes its components as they are added, unless a build scope holds this back; Start waits
 * for a frame, and removal for the end of one. Enable and disable calls follow the effective
 * state, which combines the behaviour's own flag with the activity of its object and the object's
 * parents.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/engine/ui/Text.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, AwakeAndOnEnableRunAtCreationAndStartJustBeforeTheFirstUpdate) {
    AddProbe(Make("a"), "a");
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update"));
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.Update"));
}

TEST_F(LifecycleTest, ABehaviourMadeDuringUpdateStartsInTheNextFrame) {
    Probe& maker = AddProbe(Make("maker"), "maker");
    Frames(1);
    // Set after the first frame, so the maker's own Start is already over and does not mix with
    // the calls of the new probe.
    maker.hooks["Update"] = Once([&] { AddProbe(Make("made"), "made"); });
    Take();

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("maker.Update", "made.Awake", "made.OnEnable"));
    Frames(1);
    // Waiting Starts run ahead of the updates, so made.Start comes before maker.Update although
    // the maker was created first.
    EXPECT_THAT(Take(), ElementsAre("made.Start", "maker.Update", "made.Update"));
}

TEST_F(LifecycleTest, StartRunsOnceAndOnlyWhileEnabled) {
    Probe& probe = AddProbe(Make("a"), "a");
    probe.SetEnabled(false);
    // The probe was disabled before any frame ran. Its Start is held back, not lost, and comes
    // once it is enabled again.
    Frames(2);
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));

    probe.SetEnabled(true);
    Frames(1);
    // Switching off and on between frames repeats OnEnable but not Start.
    probe.SetEnabled(false);
    probe.SetEnabled(true);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update", "a.OnDisable", "a.OnEnable", "a.Update"));
}

// ---- enable and disable callbacks follow the effective state -----------------

enum class Act { ParentOff, ParentOn, ChildOff, ChildOn, Disable, Enable, MoveUnderHidden, MoveUnderParent };

// One action and the exact calls it must cause, which are none when the effective state stays the
// same.
struct Step {
    Act act;
    Calls expected;
};

struct EffectiveStateCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    const char* name;
    std::vector<Step> steps;
};

const Calls kNone{};
const Calls kOnEnable{"c.OnEnable"};
const Calls kOnDisable{"c.OnDisable"};

// The probe sits on a child of an active parent; both start active and awake.
class EffectiveStateTest : public EngineTest, public ::testing::WithParamInterface<EffectiveStateCase> {
protected:
    void Apply(Act act) {
        switch (act) {
            case Act::ParentOff: parent.SetActive(false); break;
            case Act::ParentOn: parent.SetActive(true); break;
            case Act::ChildOff: child.SetActive(false); break;
            case Act::ChildOn: child.SetActive(true); break;
            case Act::Disable: probe.SetEnabled(false); break;
            case Act::Enable: probe.SetEnabled(true); break;
            // The new parent is inactive, so the move alone turns the child off in effect while
            // its own flag stays on.
            case Act::MoveUnderHidden: child.SetParent(&hidden); break;
            case Act::MoveUnderParent: child.SetParent(&parent); break;
        }
    }

    // Declaration order is initialisation order: the child needs its parent, and the probe needs
    // the child.
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    GameObject& hidden = MakeInactive("hidden");
    Probe& probe = AddProbe(child, "c");
};

TEST_P(EffectiveStateTest, CallbacksOnlyWhenTheEffectiveStateChanges) {
    Take();
    for (size_t i = 0; i < GetParam().steps.size(); ++i) {
        const Step& step = GetParam().steps[i];
        Apply(step.act);
        // The list is emptied at every step, so a call that comes too early or too late cannot be
        // taken for one of another step.
        EXPECT_EQ(Take(), step.expected) << "after step " << i;
        EXPECT_EQ(probe.isActiveAndEnabled(), child.activeInHierarchy() && probe.enabled()) << "after step " << i;
    }
}

// In ChildOffUnderHiddenParent, hiding the parent gives OnDisable. Switching the child off then
// changes nothing in effect, and neither does showing the parent, since the child's own flag is
// now off. Only switching the child on makes all flags true and gives OnEnable. The other cases
// work the same way with the flags in another order.
INSTANTIATE_TEST_SUITE_P(
    ParentAndChild, EffectiveStateTest,
    ::testing::Values(
        EffectiveStateCase{"ParentOffAndOn", {{Act::ParentOff, kOnDisable}, {Act::ParentOn, kOnEnable}}},
        EffectiveStateCase{"ParentOffTwice", {{Act::ParentOff, kOnDisable}, {Act::ParentOff, kNone}}},
        EffectiveStateCase{"ChildOffUnderHiddenParent",
                           {{Act::ParentOff, kOnDisable}, {Act::ChildOff, kNone}, {Act::ParentOn, kNone},
                            {Act::ChildOn, kOnEnable}}},
        EffectiveStateCase{"ChildOnUnderHiddenParent",
                           {{Act::ChildOff, kOnDisable}, {Act::ParentOff, kNone}, {Act::ChildOn, kNone},
                            {Act::ParentOn, kOnEnable}}},
        EffectiveStateCase{"DisabledWhileHidden",
                           {{Act::ParentOff, kOnDisable}, {Act::Disable, kNone}, {Act::ParentOn, kNone},
                            {Act::Enable, kOnEnable}}},
        EffectiveStateCase{"EnabledWhileHidden",
                           {{Act::Disable, kOnDisable}, {Act::ChildOff, kNone}, {Act::Enable, kNone},
                            {Act::ChildOn, kOnEnable}}},
        EffectiveStateCase{"EnableAndDisableTwice",
                           {{Act::Enable, kNone}, {Act::Disable, kOnDisable}, {Act::Disable, kNone},
                            {Act::Enable, kOnEnable}}},
        EffectiveStateCase{"MovedUnderAHiddenParentAndBack",
                           {{Act::MoveUnderHidden, kOnDisable}, {Act::MoveUnderParent, kOnEnable}}},
        EffectiveStateCase{"HiddenChildMovedAround",
                           {{Act::ChildOff, kOnDisable}, {Act::MoveUnderHidden, kNone}, {Act::MoveUnderParent, kNone}}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- callbacks that change the state they were called for ---------------------

TEST_F(LifecycleTest, ABehaviourThatDisablesItselfInAwakeIsNeverEnabled) {
    // Made inactive so that the hook is in place before Awake runs.
    GameObject& object = MakeInactive("a");
    Probe& probe = AddProbe(object, "a");
    probe.hooks["Awake"] = [&] { probe.SetEnabled(false); };

    object.SetActive(true);
    Frames(1);
    // Hiding the object must not bring an OnDisable either, as no OnEnable came before it.
    object.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("a.Awake"));
}

TEST_F(LifecycleTest, ABehaviourEnabledInItsOwnAwakeIsEnabledOnce) {
    GameObject* object = nullptr;
    Probe* probe = nullptr;
    {
        // The scope puts off waking until it closes, which leaves time to disable the probe and
        // set its hook on an active object.
        Engine::BuildScope scope(engine);
        object = &Make("a");
        probe = &AddProbe(*object, "a");
        probe->SetEnabled(false);
        probe->hooks["Awake"] = [probe] { probe->SetEnabled(true); };
    }
    Frames(1);
    // Being enabled inside Awake and the waking that follows it must add up to one OnEnable, not
    // two.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(LifecycleTest, AComponentAddedInAwakeIsEnabledOnce) {
    GameObject& object = MakeInactive("a");
    Probe& first = AddProbe(object, "first");
    // The object is already active at this point, so the added probe wakes and is enabled at once,
    // inside the first one's Awake. The activation still under way must not enable it a second
    // time.
    first.hooks["Awake"] = [&] { AddProbe(object, "added"); };

    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("first.Awake", "added.Awake", "added.OnEnable", "first.OnEnable"));
    object.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("first.OnDisable", "added.OnDisable"));
}

TEST_F(LifecycleTest, AnObjectHiddenFromAnOnEnableLeavesItsLaterBehavioursAlone) {
    GameObject& object = Make("a");
    Probe& first = AddProbe(object, "first");
    AddProbe(object, "second");
    object.SetActive(false);
    // The inner call hides the object while the outer SetActive(true) is still passing over its
    // behaviours. The second probe is never reached, so it gets neither OnEnable nor a matching
    // OnDisable.
    first.hooks["OnEnable"] = [&] { object.SetActive(false); };
    Take();

    object.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("first.OnEnable", "first.OnDisable"));
}

// ---- waking ------------------------------------------------------------------

TEST_F(LifecycleTest, AnInactiveObjectWakesAtItsFirstActivationOnly) {
    GameObject& parent = MakeInactive("parent");
    // Active by its own flag but hidden by its parent, so it stays asleep until the parent is
    // shown.
    GameObject& child = Make("child", &parent);
    AddProbe(parent, "p");
    AddProbe(child, "c");
    Frames(1);
    EXPECT_THAT(Take(), IsEmpty());

    parent.SetActive(true);
    // Waking goes object by object: the parent's probe is enabled before the child's wakes.
    EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable", "p.OnEnable", "c.OnEnable"));
}

TEST_F(LifecycleTest, AnObjectThatNeverWokeIsRemovedWithoutCallbacks) {
    GameObject& object = MakeInactive("a");
    AddProbe(object, "a");
    Ref<GameObject> removed = &object;
    engine.Destroy(&object);
    Frames(1);
    // OnDestroy is owed only to a behaviour that had its Awake.
    EXPECT_THAT(Take(), IsEmpty());
    EXPECT_EQ(removed.get(), nullptr);
}

TEST_F(LifecycleTest, ObjectsMadeInABuildScopeWakeWhenItClosesWithTheirWiringInPlace) {
    std::string seenByAwake;
    {
        Engine::BuildScope outer(engine);
        Probe& a = AddProbe(Make("a"), "a");
        {
            Engine::BuildScope inner(engine);
            Probe& b = AddProbe(Make("b"), "b");
            // Reads b's label from a's Awake, which works only if nothing wakes before both
            // objects are complete.
            a.hooks["Awake"] = [&] { seenByAwake = b.label; };
        }
        // Closing the scope wakes active objects only, so this probe is missing from the calls
        // below.
        AddProbe(MakeInactive("hidden"), "hidden");
        EXPECT_THAT(calls, IsEmpty()) << "woke before the outer scope closed";
    }
    // Closing the inner scope woke nothing. The outermost one wakes the objects in the order they
    // were made.
    EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    EXPECT_EQ(seenByAwake, "b");
}

// ---- removal -------------------------------------------------------------------

TEST_F(LifecycleTest, DestroyRemovesAtTheEndOfTheFrameWithChildrenDisablingBeforeDestroying) {
    GameObject& parent = Make("parent");
    GameObject& child = Make("child", &parent);
    Ref<GameObject> parentRef = &parent, childRef = &child;
    // This probe is added before the other two and so updates first. Their updates, coming after
    // the Destroy, show that a doomed object still finishes its frame.
    Probe& remover = AddProbe(Make("remover"), "remover");
    AddProbe(parent, "p");
    AddProbe(child, "c");
    Frames(1);
    remover.hooks["Update"] = Once([&] {
        engine.Destroy(&parent);
        // A second request in the same frame must not lead to a second round of callbacks.
        engine.Destroy(&parent);
        EXPECT_TRUE(Alive(&parent)) << "removed before the end of the frame";
    });
    Take();

    Frames(1);
    // The whole subtree is disabled before any part of it is destroyed, so an OnDisable can still
    // reach its relatives.
    EXPECT_THAT(Take(), ElementsAre("remover.Update", "p.Update", "c.Update", "p.OnDisable", "c.OnDisable",
                                    "p.OnDestroy", "c.OnDestroy"));
    EXPECT_EQ(parentRef.get(), nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_THAT(engine.objects(), ElementsAre(remover.gameObject()));
    // Only the remover's probe is left; the components went with their objects.
    EXPECT_EQ(engine.components().size(), 1u);

    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("remover.Update"));
}

TEST_F(LifecycleTest, AnInactiveObjectIsDestroyedWithoutDisabling) {
    GameObject& object = Make("a");
    AddProbe(object, "a");
    // OnDisable is written here and dropped by Take(), so the removal has only OnDestroy left to
    // give.
    object.SetActive(false);
    Take();
    engine.Destroy(&object);
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("a.OnDestroy"));
}

// ---- finding -------------------------------------------------------------------

TEST_F(LifecycleTest, ComponentsAreFoundOnTheObjectItsParentsOrItsChildren) {
    GameObject& root = Make("root");
    GameObject& mid = Make("mid", &root);
    GameObject& leaf = Make("leaf", &mid);
    Text& text = mid.AddComponent<Text>();
    Probe& probe = AddProbe(leaf, "leaf");

    EXPECT_EQ(leaf.GetComponent<Text>(), nullptr);
    EXPECT_EQ(leaf.GetComponentInParent<Text>(), &text);
    // The search upwards begins with the object itself.
    EXPECT_EQ(mid.GetComponentInParent<Text>(), &text);
    EXPECT_EQ(root.GetComponentInParent<Text>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), &probe);
    EXPECT_EQ(leaf.GetComponent(Probe::describe()), &probe);
    // Asking with a base type's description finds a component of a derived type.
    EXPECT_EQ(leaf.GetComponent(Behaviour::describe()), &probe);
    EXPECT_EQ(leaf.GetComponent(Text::describe()), nullptr);

    // Hides the leaf along with its parent. The search through children passes over hidden objects
    // unless it is given true.
    mid.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true), &probe);
}

TEST_F(LifecycleTest, FindWithTagReturnsTheFirstShownObject) {
    // Made first and given the same tag, so it would be the answer if hidden objects were counted.
    GameObject& hiddenFirst = MakeInactive("hidden");
    GameObject& first = Make("first");
    GameObject& second = Make("second");
    Make("other").tag = "Other";
    for (GameObject* o : {&hiddenFirst, &first, &second}) o->tag = "Player";

    EXPECT_EQ(engine.FindWithTag("Player"), &first);
    engine.Destroy(&first);
    // The removal takes effect at the end of this frame.
    Frames(1);
    EXPECT_EQ(engine.FindWithTag("Player"), &second);
    second.SetActive(false);
    EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
    EXPECT_EQ(engine.FindWithTag("Nothing"), nullptr);
}

TEST_F(LifecycleTest, LayersAreNamed) {
    EXPECT_EQ(engine.NameToLayer("Default"), 0);
    EXPECT_EQ(engine.NameToLayer("UI"), 5);
    // An unknown name gives -1, which cannot be mistaken for a layer, since 0 is a real one.
    EXPECT_EQ(engine.NameToLayer("Character"), -1);
    engine.AddLayer(8, "Character");
    EXPECT_EQ(engine.NameToLayer("Character"), 8);
    EXPECT_EQ(engine.LayerToName(8), "Character");
    // A layer without a name gives an empty string.
    EXPECT_EQ(engine.LayerToName(31), "");
}

}  // namespace
}  // namespace brenko
