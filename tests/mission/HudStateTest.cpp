// A HUD state switches its entries in their order, as the steps did by
// hand, and a missing reference stops it at its entry under the field's name.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "mission/HudState.h"

namespace brenko {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds the references a state switches, as the play scene's controller does.
class Rig : public Described<Rig> {
public:
    Ref<GameObject> Lamp;
    Ref<Probe> Siren;
    Ref<GameObject> Unset;
    Ref<GameObject> Sign;

    static const TypeInfo& describe() {
        static const TypeInfo info = TypeBuilder<Rig>("Rig")
            .Field("Lamp", &Rig::Lamp)
            .Field("Siren", &Rig::Siren)
            .Field("Unset", &Rig::Unset)
            .Field("Sign", &Rig::Sign)
            .Build();
        return info;
    }
};

class HudStateTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject& lamp = Make("Lamp");
        AddProbe(lamp, "lamp");
        rig.Lamp = &lamp;
        rig.Siren = &AddProbe(Make("SirenObject"), "siren");
        rig.Siren->SetEnabled(false);
        GameObject& sign = MakeInactive("Sign");
        AddProbe(sign, "sign");
        rig.Sign = &sign;
        Frames(1);
        Take();
    }

    Rig& rig = Make("RigObject").AddComponent<Rig>();
};

// The callbacks come entry by entry; the inverted state switches the same
// entries the other way in the same order, not in reverse.
TEST_F(HudStateTest, SwitchesEntryByEntryAndInvertedInTheSameOrder) {
    HudState state;
    state.Set(rig.Lamp, false).Set(rig.Siren, true).Then(HudState().Set(rig.Sign, true));
    state.Apply();
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("lamp.OnDisable", "siren.OnEnable", "sign.Awake", "sign.OnEnable"));
    EXPECT_FALSE(rig.Lamp->activeSelf());
    EXPECT_TRUE(rig.Siren->enabled());
    EXPECT_TRUE(rig.Sign->activeSelf());

    state.Inverted().Apply();
    EXPECT_THAT(TakeWithoutUpdates(), ElementsAre("lamp.OnEnable", "siren.OnDisable", "sign.OnDisable"));
    EXPECT_TRUE(rig.Lamp->activeSelf());
    EXPECT_FALSE(rig.Siren->enabled());
    EXPECT_FALSE(rig.Sign->activeSelf());
}

// A state reads its fields when applied, so the log names the field that
// is missing, and what comes before it is switched, what comes after not.
TEST_F(HudStateTest, AMissingFieldStopsTheStateAtItsEntryAndIsNamed) {
    Probe& caller = AddProbe(Make("Caller"), "caller");
    HudState state;
    state.Set(rig.Lamp, false).Set(rig.Unset, true).Set(rig.Sign, true);
    caller.hooks["Ping"] = [&] { state.Apply(); };
    caller.Invoke("Ping", 0);
    Frames(2);
    EXPECT_FALSE(rig.Lamp->activeSelf());
    EXPECT_FALSE(rig.Sign->activeSelf());
    ASSERT_FALSE(engine.MissingReferences().empty());
    EXPECT_THAT(engine.MissingReferences().back(),
                HasSubstr("Rig on \"RigObject\": Unset is not set (used by Probe on \"Caller\")"));
}

}  // namespace
}  // namespace brenko
