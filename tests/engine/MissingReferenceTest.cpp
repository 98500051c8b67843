// A reference used after its target is gone, or never set: the callback it
// happens in stops with one error in the log, and the game goes on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "platform/engine/core/UnsetReferences.h"
#include "platform/engine/ui/Button.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// Holds the references the probes' hooks use.
class Holder : public Described<Holder> {
public:
    Ref<GameObject> Target;
    std::vector<Ref<GameObject>> Targets;

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Holder>("Holder")
            .Field("Target", &Holder::Target)
            .Field("Targets", &Holder::Targets)
            .Build();
        return info;
    }
};

class MissingReferenceTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject& gone = Make("Gone");
        holder.Targets = {&Make("Kept"), &gone};
        engine.Destroy(&gone);
        Frames(1);
    }
    // The error lines since the log had `from` lines.
    std::vector<std::string> Errors(size_t from = 0) const {
        std::vector<std::string> errors;
        for (size_t i = from; i < engine.log.lines().size(); ++i)
            if (engine.log.lines()[i].level == Log::Level::Error) errors.push_back(engine.log.lines()[i].text);
        return errors;
    }
    // Uses the unset reference, then writes what a stopped call must not reach.
    std::function<void()> UseUnset(const std::string& after) {
        return [this, after] {
            holder.Target->SetActive(false);
            calls.push_back(after);
        };
    }

    Holder& holder = Make("HolderObject").AddComponent<Holder>();
};

// Every kind of callback the engine dispatches stops at the use, and the
// next frame runs as usual.
TEST_F(MissingReferenceTest, EachDispatchedCallbackStopsAtTheUseAndTheGameGoesOn) {
    for (const char* hook : {"Awake", "OnEnable", "Start", "Update", "Ping", "Pause", "OnDisable"}) {
        SCOPED_TRACE(hook);
        size_t logged = engine.log.lines().size();
        GameObject& object = MakeInactive(std::string("Probe") + hook);
        Probe& probe = AddProbe(object, "p");
        AddProbe(Make(std::string("Other") + hook), "other");
        probe.hooks[hook] = Once(UseUnset("reached"));
        object.SetActive(true);
        if (std::string(hook) == "Ping") probe.Invoke("Ping", 0);
        Frames(3);
        if (std::string(hook) == "Pause") engine.ReportPause(true);
        if (std::string(hook) == "OnDisable") object.SetActive(false);
        Frames(2);
        Calls seen = Take();
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "reached"), 0);
        EXPECT_GE(std::count(seen.begin(), seen.end(), "other.Update"), 5) << "the game went on";
        std::vector<std::string> errors = Errors(logged);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], HasSubstr("missing reference: Holder on \"HolderObject\": Target is not set (used by "
                                         "Probe on \"Probe" + std::string(hook) + "\"), frame "));
        EXPECT_EQ(engine.MissingReferences().back(), errors[0]);
        object.SetActive(false);
    }
}

TEST_F(MissingReferenceTest, AGoneTargetInAListIsNamedByItsPlace) {
    Probe& probe = AddProbe(Make("P"), "p");
    probe.hooks["Update"] = Once([this] { holder.Targets[1]->SetActive(false); });
    Frames(2);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("Holder on \"HolderObject\": Targets[1]'s target is gone"));
    EXPECT_THAT(Errors()[0], HasSubstr(", frame 2;"));
}

// A sequence stops as a whole, the step it awaits included; its owner goes on.
TEST_F(MissingReferenceTest, ASequenceStopsAtTheUseWithTheStepsItAwaits) {
    Probe& probe = AddProbe(Make("P"), "p");
    auto inner = [this]() -> Sequence {
        co_await Wait(0.1);
        holder.Target->SetActive(false);
        calls.push_back("inner.after");
    };
    auto outer = [this, &inner]() -> Sequence {
        co_await inner();
        calls.push_back("outer.after");
    };
    probe.StartSequence(outer());
    Frames(30);
    Calls seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "inner.after"), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "outer.after"), 0);
    EXPECT_GE(std::count(seen.begin(), seen.end(), "p.Update"), 29);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("Holder on \"HolderObject\": Target is not set (used by Probe on \"P\")"));
}

// Each of a button's bindings is a handler of its own.
TEST_F(MissingReferenceTest, AButtonBindingStopsAloneAndTheNextOneRuns) {
    Button& button = Make("B").AddComponent<Button>();
    button.onClick.push_back(UseUnset("first"));
    button.onClick.push_back([this] { calls.push_back("second"); });
    Frames(1);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(Take(), Calls{"second"});
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("Target is not set (used by Button on \"B\")"));
}

// An answer handed over by another thread (an ad's reward) is a callback too.
TEST_F(MissingReferenceTest, AHandedOverCallbackStopsAloneAndTheFrameGoesOn) {
    AddProbe(Make("P"), "p");
    engine.mainLoop.Post(UseUnset("reached"));
    Frames(1);
    EXPECT_EQ(Take(), (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("Holder on \"HolderObject\": Target is not set (used by a callback handed "
                                       "over by another thread), frame 2"));
}

// What a built scene is checked for: every reference field not described
// as one that may be empty points at something live.
TEST_F(MissingReferenceTest, UnsetReferencesNamesEachFieldAndListPlace) {
    EXPECT_EQ(UnsetReferences::In(engine), (std::vector<std::string>{"Holder on \"HolderObject\": Target",
                                                                      "Holder on \"HolderObject\": Targets[1]"}));
    holder.Target = &Make("Set");
    holder.Targets.pop_back();
    EXPECT_TRUE(UnsetReferences::In(engine).empty());
}

}  // namespace
}  // namespace brenko
