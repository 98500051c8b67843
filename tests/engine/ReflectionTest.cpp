/*
 * Checks that component fields and operations can be reached by name through their type
 * descriptions, with values converted on the way in and wrong ones refused with an error. The
 * fixture holds a Dial, whose description builds on Gauge's, beside an object with a Probe and one
 * without. SlotOf turns a field name into a Slot the tests read and write, and Call looks up an
 * operation and invokes it. The last tests pin down how values print and compare, and the field
 * checks lean on that comparison.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "platform/engine/core/Values.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

struct Range {
    int low = 0;
    int high = 0;

    static const TypeInfo& describe() {
        static const TypeInfo info =
            TypeBuilder<Range>("Range").Field("low", &Range::low).Field("high", &Range::high).Build();
        return info;
    }
};

class Gauge : public Described<Gauge> {
public:
    int level = 0;
    float speed = 0;
    std::string title;
    bool on = false;
    Vec3 at;
    std::vector<int> marks;
    Range range;
    Ref<Probe> target;
    Ref<GameObject> anchor;
    // Shared by all gauges and not reset by the fixture, so the 12 that one test writes stays for
    // later tests in the same process.
    static int Count;

    void SetLevel(int value) { level = value; }
    void Move(float newSpeed, std::string newTitle) {
        speed = newSpeed;
        title = std::move(newTitle);
    }
    void Aim(Probe* probe) { target = probe; }

    static const TypeInfo& describe() {
        // Built on the first call and kept, so each later call returns the same address; the tests
        // tell types apart by comparing these addresses.
        static const TypeInfo info = TypeBuilder<Gauge>("Gauge")
            .Field("level", &Gauge::level)
            .Field("speed", &Gauge::speed)
            .Field("title", &Gauge::title)
            .Field("on", &Gauge::on)
            .Field("at", &Gauge::at)
            .Field("marks", &Gauge::marks)
            .Field("range", &Gauge::range)
            .Field("target", &Gauge::target)
            .Field("anchor", &Gauge::anchor)
            .Static("Count", &Gauge::Count)
            .Op("SetLevel", &Gauge::SetLevel)
            .Op("Move", &Gauge::Move)
            .Op("Aim", &Gauge::Aim)
            .Build();
        return info;
    }
};

int Gauge::Count = 0;

// A type described on top of another component type.
class Dial : public Described<Dial, Gauge> {
public:
    int turns = 0;

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Dial>("Dial", &Gauge::describe()).Field("turns", &Dial::turns).Build();
        return info;
    }
};

class ReflectionTest : public EngineTest {
protected:
    // The place of a field on a component, found as the runner finds it:
    // by name, searching base types, through the declaring type's cast.
    static Slot SlotOf(Component& c, const std::string& name) {
        // The owner is the type that declares the field, which may be a base of the component's
        // own: "level" on a Dial comes with Gauge.
        auto [field, owner] = c.typeInfo().FindField(name);
        if (!field) ADD_FAILURE() << "no field " << name;
        // ADD_FAILURE only records the failure, and the fatal ASSERT macros cannot be used in a
        // function that returns a value, so this return keeps the null field from being used
        // below.
        if (!field) return {};
        // A static field belongs to no object, so its place is asked for with null and the cast is
        // skipped.
        if (field->isStatic) return Slot{field->place(nullptr), field->type};
        void* self = owner->cast(&c);
        // place works on the declaring type, hence the cast pointer. A field without a place has
        // no address to give, so its slot carries the object and the field's description instead.
        return field->place ? Slot{field->place(self), field->type} : Slot{nullptr, nullptr, self, field};
    }

    static Slot SlotOf(GameObject& o, const std::string& name) {
        auto [field, owner] = GameObject::describe().FindField(name);
        if (!field) ADD_FAILURE() << "no field " << name;
        if (!field) return {};
        return Slot{nullptr, nullptr, &o, field};
    }

    static bool Call(Component& c, const std::string& name, const std::vector<Value>& args, std::string& error) {
        auto [op, owner] = c.typeInfo().FindOp(name);
        if (!op) ADD_FAILURE() << "no operation " << name;
        return op && op->invoke(owner->cast(&c), args, error);
    }

    // Members are built in the order written, after the engine in the base class: dial needs
    // object, and targetProbe needs target. bare stays without a Probe, so a reference to one can
    // be refused.
    GameObject& object = Make("gauge");
    Dial& dial = object.AddComponent<Dial>();
    GameObject& target = Make("target");
    Probe& targetProbe = AddProbe(target, "target");
    GameObject& bare = Make("bare");
};

TEST_F(ReflectionTest, FieldsConvertValuesAndRefuseWrongOnesUnchanged) {
    struct Case {
        const char* field;
        Value good;
        Value readBack;
        Value bad;
    };
    // An integer 2 fits a float field, but 4.5 is refused for an int, and so is 1 << 40, which is
    // past the 32-bit limit of 2147483647. Booleans and numbers do not mix. A Probe written to
    // anchor ends up as its object, and an object written to target as the Probe on it, so bare is
    // refused there.
    const std::vector<Case> cases{
        {"level", int64_t(7), int64_t(7), std::string("7")},
        {"level", int64_t(-3), int64_t(-3), int64_t(1) << 40},
        {"speed", int64_t(2), 2.0, true},
        {"speed", 1.5, 1.5, std::string("fast")},
        {"title", std::string("dial"), std::string("dial"), int64_t(3)},
        {"on", true, true, int64_t(1)},
        {"at", Vec3{1, 2, 3}, Vec3{1, 2, 3}, 1.0},
        {"anchor", &target, &target, int64_t(1)},
        {"anchor", static_cast<Component*>(&targetProbe), &target, std::string("target")},
        {"target", &target, static_cast<Component*>(&targetProbe), &bare},
        {"turns", int64_t(4), int64_t(4), 4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        Slot slot = SlotOf(dial, c.field);
        std::string error;
        ASSERT_TRUE(slot.Set(c.good, error)) << error;
        EXPECT_TRUE(ValuesEqual(slot.Get(), c.readBack)) << FormatValue(slot.Get());
        EXPECT_FALSE(slot.Set(c.bad, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(ValuesEqual(slot.Get(), c.readBack)) << "changed by a refused value";
    }
    std::string error;
    EXPECT_TRUE(SlotOf(dial, "target").Set(std::monostate{}, error));
    EXPECT_EQ(dial.target, nullptr);
}

TEST_F(ReflectionTest, StaticsAndInheritedFieldsAreFoundByName) {
    auto [count, owner] = Dial::describe().FindField("Count");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isStatic);
    EXPECT_EQ(owner, &Gauge::describe());
    std::string error;
    ASSERT_TRUE(SlotOf(dial, "Count").Set(int64_t(12), error));
    EXPECT_EQ(Gauge::Count, 12);

    ASSERT_TRUE(SlotOf(dial, "enabled").Set(false, error));
    EXPECT_FALSE(dial.enabled());
    EXPECT_TRUE(Dial::describe().Is(Behaviour::describe()));
    EXPECT_FALSE(Gauge::describe().Is(Dial::describe()));
    EXPECT_EQ(Dial::describe().FindField("nothing").first, nullptr);
}

TEST_F(ReflectionTest, AnObjectsComputedFields) {
    std::string error;
    Slot shown = SlotOf(object, "shown");
    EXPECT_FALSE(shown.Writable());
    EXPECT_FALSE(shown.Set(false, error));

    ASSERT_TRUE(SlotOf(object, "active").Set(false, error));
    EXPECT_FALSE(object.activeSelf());
    // The slot was taken before the object was switched off, so this shows that Get computes the
    // value anew.
    EXPECT_EQ(shown.Get(), Value(false));

    ASSERT_TRUE(SlotOf(object, "layer").Set(std::string("UI"), error));
    EXPECT_EQ(object.layer, 5);
    EXPECT_FALSE(SlotOf(object, "layer").Set(std::string("Nowhere"), error));
    EXPECT_EQ(error, "names no layer");
    EXPECT_EQ(SlotOf(object, "layer").Get(), Value(std::string("UI")));

    ASSERT_TRUE(SlotOf(object, "position").Set(Vec3{4, 5, 6}, error));
    EXPECT_EQ(object.transform.position(), (Vec3{4, 5, 6}));
}

TEST_F(ReflectionTest, ListsRecordsAndReferencesDescribeWhatTheyHold) {
    dial.marks = {1, 2, 3};
    Slot marks = SlotOf(dial, "marks");
    ASSERT_NE(marks.type->Element(), nullptr);
    EXPECT_EQ(marks.type->Name(), "list of int");
    EXPECT_EQ(marks.type->Size(marks.place), 3u);
    std::string error;
    // Elements are written one by one through a slot on their own address, here turning {1, 2, 3}
    // into {1, 9, 3}. The address points into the vector, so it holds only until the vector
    // reallocates. The outer parentheses keep the macro from splitting at the comma inside the
    // braces.
    ASSERT_TRUE((Slot{marks.type->At(marks.place, 1), marks.type->Element()}.Set(int64_t(9), error)));
    EXPECT_EQ(dial.marks, (std::vector<int>{1, 9, 3}));
    EXPECT_FALSE(marks.Set(int64_t(1), error)) << "a whole list is not written at once";

    Slot range = SlotOf(dial, "range");
    ASSERT_EQ(range.type->Record(), &Range::describe());
    const FieldInfo* high = range.type->Record()->FindField("high").first;
    ASSERT_TRUE((Slot{high->place(range.place), high->type}.Set(int64_t(8), error)));
    EXPECT_EQ(dial.range.high, 8);
    EXPECT_FALSE(range.Set(int64_t(8), error));

    EXPECT_EQ(SlotOf(dial, "target").type->Target(), &Probe::describe());
    EXPECT_EQ(SlotOf(dial, "anchor").type->Target(), &GameObject::describe());
    EXPECT_EQ(SlotOf(dial, "level").type->Target(), nullptr);
}

TEST_F(ReflectionTest, OperationsTakeConvertedArgumentsAndRefuseWrongOnes) {
    std::string error;
    ASSERT_TRUE(Call(dial, "SetLevel", {int64_t(4)}, error)) << error;
    EXPECT_EQ(dial.level, 4);
    ASSERT_TRUE(Call(dial, "Move", {int64_t(2), std::string("north")}, error)) << error;
    EXPECT_FLOAT_EQ(dial.speed, 2);
    EXPECT_EQ(dial.title, "north");
    ASSERT_TRUE(Call(dial, "Aim", {&target}, error)) << error;
    EXPECT_EQ(dial.target, &targetProbe);

    struct Refused {
        const char* op;
        std::vector<Value> args;
        const char* why;
    };
    for (const Refused& r : std::vector<Refused>{{"SetLevel", {}, "takes 1"},
                                                 {"SetLevel", {int64_t(1), int64_t(2)}, "takes 1"},
                                                 {"SetLevel", {std::string("5")}, "integer"},
                                                 {"Move", {std::string("north"), int64_t(2)}, "number"},
                                                 {"Aim", {&bare}, "Probe"}}) {
        SCOPED_TRACE(r.op);
        // Without this, the text of the previous refusal could satisfy the check on this one.
        error.clear();
        EXPECT_FALSE(Call(dial, r.op, r.args, error));
        EXPECT_THAT(error, HasSubstr(r.why));
    }
    // These are the values of the accepted calls: a level of 1 or 5 would mean a refused call had
    // run anyway.
    EXPECT_EQ(dial.level, 4);
    EXPECT_EQ(dial.title, "north");
    EXPECT_EQ(dial.target, &targetProbe);
}

TEST_F(ReflectionTest, TypesAreRegisteredByName) {
    TypeRegistry::Add(Dial::describe());
    EXPECT_EQ(TypeRegistry::Find("Dial"), &Dial::describe());
    EXPECT_EQ(TypeRegistry::Find("NoSuchType"), nullptr);
}

// ---- values --------------------------------------------------------------------

TEST_F(ReflectionTest, ValuesPrintInTheirTextForm) {
    // A null object prints like no value at all, quotes inside text are escaped, and a component
    // is written as its object's name followed by its type.
    const std::vector<std::pair<Value, std::string>> cases{
        {std::monostate{}, "none"},
        {true, "true"},
        {int64_t(-3), "-3"},
        {1.5, "1.5"},
        {std::string("say \"hi\""), "\"say \\\"hi\\\"\""},
        {Vec3{1, 2.5f, -3}, "(1 2.5 -3)"},
        {&target, "@target"},
        {static_cast<GameObject*>(nullptr), "none"},
        {static_cast<Component*>(&targetProbe), "@target:Probe"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatValue(value), text);
}

TEST_F(ReflectionTest, ValuesCompareAsChecksSeeThem) {
    struct Case {
        Value a;
        Value b;
        bool equal;
    };
    // Numbers may differ slightly: 0.00005 apart counts as equal, 0.001 does not. An object equals
    // a component on it, and a null object equals no value, but true does not equal 1.
    const std::vector<Case> cases{
        {int64_t(3), 3.00005, true},
        {int64_t(3), 3.001, false},
        {Vec3{1, 2, 3}, Vec3{1, 2, 3.00005f}, true},
        {Vec3{1, 2, 3}, Vec3{1, 2, 3.01f}, false},
        {&target, static_cast<Component*>(&targetProbe), true},
        {&target, &bare, false},
        {std::monostate{}, static_cast<GameObject*>(nullptr), true},
        {std::monostate{}, &target, false},
        {true, int64_t(1), false},
        {std::string("a"), std::string("a"), true},
        {std::string("a"), std::string("b"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ValuesEqual(c.a, c.b), c.equal) << FormatValue(c.a) << " vs " << FormatValue(c.b);
        EXPECT_EQ(ValuesEqual(c.b, c.a), c.equal) << FormatValue(c.b) << " vs " << FormatValue(c.a);
    }
}

}  // namespace
}  // namespace brenko
