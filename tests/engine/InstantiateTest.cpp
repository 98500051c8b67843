/*
 * Checks what Instantiate copies and how references in the copy are redirected. The fixture wires
 * a template with references to itself, its child, the child's probe and an object outside, held
 * directly, in a list, in a struct and in a list of structs. The tests then compare the copy with
 * the template and read the shared call list to see when the copy wakes. References to parts of
 * the template must lead to the matching parts of the copy, and the others must stay as they were.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A described type that is not a component. References held in it are reached only by going down
// through the field or list that contains it.
struct Link {
    Ref<GameObject> object;
    Ref<Probe> probe;

    static const TypeInfo& describe() {
        static const TypeInfo info =
            TypeBuilder<Link>("Link").Field("object", &Link::object).Field("probe", &Link::probe).Build();
        return info;
    }
};

// References of every described kind, and whether Awake already saw the
// copy's own child through them.
class Wiring : public Described<Wiring> {
public:
    Ref<GameObject> self;
    Ref<GameObject> child;
    Ref<GameObject> outside;
    Ref<Probe> childProbe;
    std::vector<Ref<GameObject>> list;
    Link link;
    std::vector<Link> links;
    // Described with Static, not Field: there is one value for the whole class, so making a copy
    // must leave it alone.
    static Ref<GameObject> shared;
    bool awakeSawOwnChild = false;

    // True only if the reference was already redirected and the child already attached when Awake
    // ran.
    void Awake() override { awakeSawOwnChild = child && child->parent() == gameObject(); }

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Wiring>("Wiring")
            .Field("self", &Wiring::self)
            .Field("child", &Wiring::child)
            .Field("outside", &Wiring::outside)
            .Field("childProbe", &Wiring::childProbe)
            .Field("list", &Wiring::list)
            .Field("link", &Wiring::link)
            .Field("links", &Wiring::links)
            .Static("shared", &Wiring::shared)
            .Build();
        return info;
    }
};

Ref<GameObject> Wiring::shared;

// A template `t` with a child `c`, both with probes, and an object outside.
class InstantiateTest : public EngineTest {
protected:
    void SetUp() override {
        templ.tag = "Enemy";
        templ.layer = 5;
        templ.transform.localPosition = {1, 2, 3};
        wiring.self = &templ;
        wiring.child = &child;
        wiring.outside = &outside;
        wiring.childProbe = &childProbe;
        wiring.list = {&templ, &child, &outside};
        wiring.link = {&child, &childProbe};
        wiring.links = {{&outside, &outsideProbe}};
        // A static outlives a single test, so it is pointed at this test's child again each time.
        Wiring::shared = &child;
        // Drops the Awake and OnEnable calls written while the members below were made.
        Take();
    }

    // These members are initialised in the order they are declared, after the base class has built
    // the engine. The child needs `templ`, and the components need their objects, so the order
    // matters.
    GameObject& templ = Make("t");
    GameObject& child = Make("c", &templ);
    GameObject& outside = Make("outside");
    Wiring& wiring = templ.AddComponent<Wiring>();
    Probe& childProbe = AddProbe(child, "c");
    Probe& outsideProbe = AddProbe(outside, "outside");
};

TEST_F(InstantiateTest, ReferencesInsideTheCopyPointAtItsOwnPartsAndOthersStay) {
    GameObject& copy = *engine.Instantiate(templ);
    ASSERT_EQ(copy.children().size(), 1u);
    GameObject& copyChild = *copy.children()[0];
    Wiring& w = *copy.GetComponent<Wiring>();
    Probe* copyChildProbe = copyChild.GetComponent<Probe>();
    ASSERT_NE(copyChildProbe, nullptr);
    // Without this the comparisons below would also pass for a reference left pointing at the
    // template's probe.
    ASSERT_NE(copyChildProbe, &childProbe);

    EXPECT_EQ(w.self, &copy);
    EXPECT_EQ(w.child, &copyChild);
    EXPECT_EQ(w.outside, &outside);
    EXPECT_EQ(w.childProbe, copyChildProbe);
    EXPECT_THAT(w.list, ElementsAre(&copy, &copyChild, &outside));
    EXPECT_EQ(w.link.object, &copyChild);
    EXPECT_EQ(w.link.probe, copyChildProbe);
    EXPECT_EQ(w.links[0].object, &outside);
    EXPECT_EQ(w.links[0].probe, &outsideProbe);
    EXPECT_EQ(Wiring::shared, &child) << "a static belongs to no copy";
    // The template's own Awake ran before SetUp set its child and left the flag false, so a true
    // value here comes from the copy's Awake.
    EXPECT_TRUE(w.awakeSawOwnChild);

    EXPECT_EQ(wiring.child, &child) << "the template changed";
    EXPECT_EQ(wiring.link.probe, &childProbe);
}

TEST_F(InstantiateTest, TheCopyHasTheTemplatesNameTagLayerPoseAndStateAndWakesOnceWhole) {
    templ.transform.localRotation = Quat::Euler({0, 90, 0});
    childProbe.SetEnabled(false);
    // Disabling the template's probe wrote an OnDisable, which is not part of the copy's calls.
    Take();

    GameObject& copy = *engine.Instantiate(templ);
    EXPECT_EQ(copy.name, "t");
    EXPECT_EQ(copy.tag, "Enemy");
    EXPECT_EQ(copy.layer, 5);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.transform.position(), (Vec3{1, 2, 3}));
    EXPECT_FALSE(copy.children()[0]->GetComponent<Probe>()->enabled());
    EXPECT_THAT(Take(), ElementsAre("c.Awake")) << "the disabled copy of c wakes but is not enabled";

    // The parent stands away from the origin to show that the local pose is kept. Holding the
    // world position instead would give a local position of {-9, 2, 3}.
    outside.transform.localPosition = {10, 0, 0};
    GameObject& under = *engine.Instantiate(templ, &outside);
    EXPECT_EQ(under.parent(), &outside);
    EXPECT_EQ(under.transform.localPosition, (Vec3{1, 2, 3}));
    EXPECT_THAT(outside.children(), ElementsAre(&under));
}

TEST_F(InstantiateTest, ACopyOfAnInactiveTemplateWakesAtItsFirstActivation) {
    templ.SetActive(false);
    Take();
    GameObject& copy = *engine.Instantiate(templ);
    EXPECT_FALSE(copy.activeSelf());
    // The child is hidden by its copied parent's state.
    EXPECT_FALSE(copy.children()[0]->activeInHierarchy());
    EXPECT_THAT(Take(), IsEmpty());

    // The template woke long ago, but the copy has not, so its first activation brings Awake as
    // well as OnEnable.
    copy.SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("c.Awake", "c.OnEnable"));
    EXPECT_FALSE(templ.activeSelf());
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsOwnTemplateCopiesTheTemplateAsItWas) {
    // The new parent is itself part of what is copied. The copy must not turn up inside itself, so
    // the copied child has no children.
    GameObject& copy = *engine.Instantiate(templ, &child);
    EXPECT_EQ(copy.parent(), &child);
    ASSERT_EQ(copy.children().size(), 1u);
    EXPECT_THAT(copy.children()[0]->children(), IsEmpty());
    EXPECT_THAT(child.children(), ElementsAre(&copy));
    // The template, its child and the outside object, plus the copy and its child.
    EXPECT_EQ(engine.objects().size(), 5u);
    EXPECT_EQ(copy.GetComponent<Wiring>()->child, copy.children()[0]);
}

}  // namespace
}  // namespace brenko
