// What each mission step leaves on the HUD, whatever it found there: the
// objects and components the step switches end as the step says, and every
// other one keeps its flag. Each step starts once from a HUD with every flag
// on and once with every flag off, so that a switch left out, switched the
// wrong way or added to a step shows in one of the two.

#include <map>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/kits/HitMarker.h"
#include "progress/Keys.h"

namespace brenko {

namespace {

// An object's own active flag or a component's enabled flag.
struct Flag {
    // The key that ties a flag to the entries of a step's leaves, so it has to be unique in the
    // table.
    std::string name;
    // Exactly one of the two functions is filled, and an empty object means the flag belongs to a
    // component. Both look the target up on each call, so nothing from an earlier scene is kept.
    std::function<GameObject*(GameManager&)> object;
    std::function<Behaviour*(GameManager&)> component;

    // activeSelf is the object's own flag. A parent that is switched off does not change the
    // answer, so each entry can be judged alone.
    bool Get(GameManager& gm) const { return object ? object(gm)->activeSelf() : component(gm)->enabled(); }
    void Set(GameManager& gm, bool on) const {
        if (object) object(gm)->SetActive(on);
        else component(gm)->SetEnabled(on);
    }
};

// Takes a pointer to the field and not the object, because the table is built once while each test
// opens a scene of its own.
Flag Shown(std::string name, Ref<GameObject> GameManager::*field) {
    return {std::move(name), [field](GameManager& gm) -> GameObject* { return gm.*field; }, nullptr};
}

// Goes through playerCs at the time of the call, so it reaches the parts of whichever car the
// manager holds then.
Flag CarPart(std::string name, Ref<GameObject> PlayerCar::*field) {
    return {std::move(name), [field](GameManager& gm) -> GameObject* { return (*gm.playerCs).*field; }, nullptr};
}

// T has to derive from Behaviour, because the raw pointer is converted to that base when it is
// returned.
template <class T>
Flag Enabled(std::string name, Ref<T> GameManager::*field) {
    return {std::move(name), nullptr, [field](GameManager& gm) -> Behaviour* { return (gm.*field).get(); }};
}

// The table sets the limit of what the test can see: a step that switches something not listed
// here goes unnoticed. A new HUD reference therefore needs a line here before any step can name
// it.
const std::vector<Flag>& HudFlags() {
    using M = GameManager;
    static const std::vector<Flag> flags{
        Shown("TpsPalyer", &M::TpsPalyer),
        Shown("Brenko", &M::Brenko),
        Enabled("TpsCamera", &M::TpsCamera),
        Enabled("TpsCanvas", &M::TpsCanvas),
        Enabled("TpsHitmaker", &M::TpsHitmaker),
        Enabled("TpsAudioListener", &M::TpsAudioListener),
        Shown("minimapCanvas", &M::minimapCanvas),
        Shown("RccCamera", &M::RccCamera),
        Shown("RccCanvas", &M::RccCanvas),
        Shown("currentPlayer", &M::currentPlayer),
        Shown("Traffic", &M::Traffic),
        Shown("pausebtn", &M::pausebtn),
        Shown("Restart", &M::Restart),
        Shown("MusicOnBtn", &M::MusicOnBtn),
        Shown("MusicOfBtn", &M::MusicOfBtn),
        Shown("Skip", &M::Skip),
        Shown("SkipMid", &M::SkipMid),
        Shown("killorChipp", &M::killorChipp),
        Shown("Killbtn", &M::Killbtn),
        Shown("Chipbtn", &M::Chipbtn),
        Shown("Exit", &M::Exit),
        Shown("Enter", &M::Enter),
        Shown("ExitTrafficBtn", &M::ExitTrafficBtn),
        Shown("EnterTrafficCarbtn", &M::EnterTrafficCarbtn),
        CarPart("Lights", &PlayerCar::Lights),
        CarPart("Driver", &PlayerCar::Driver),
        CarPart("carEnterCheckPoint", &PlayerCar::carEnterCheckPoint),
    };
    return flags;
}

using Leaves = std::map<std::string, bool>;

// A step of the mission flow and the flags it leaves.
struct Step {
    const char* name;
    // The index of the mission the scene is opened with.
    int mission;
    // Stored under keys::Chip before the scene opens.
    int chip;
    // A plain function pointer, so the lambdas in the table cannot capture anything and must reach
    // all they need through the manager.
    void (*run)(GameManager&);
    // How long a delayed step waits before it switches.
    double delaySeconds;
    // Only the flags the step switches. One that is left out is expected to keep its starting
    // value, which is a check too.
    Leaves leaves;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as Step.
// It makes a failure print the step's name.
void PrintTo(const Step& s, std::ostream* os) { *os << s.name; }

// The flags of both; where both name a flag, the first says.
Leaves With(Leaves leaves, const Leaves& more) {
    // insert skips keys that are already there, which is why the first map wins.
    // LastStageOfTheFortress relies on it: its own carEnterCheckPoint of false stands against the
    // true in kLastStage. The first map is a copy, so the shared constants stay unchanged.
    leaves.insert(more.begin(), more.end());
    return leaves;
}

// currentPlayer and Traffic are absent on purpose of the comparison: getting out must leave both
// as they were, and the steps that do switch them add them through With.
const Leaves kOnFootBesideTheCar{
    {"TpsPalyer", true},          {"TpsCamera", true},        {"TpsCanvas", true},
    {"TpsHitmaker", true},        {"TpsAudioListener", true}, {"minimapCanvas", false},
    {"RccCamera", false},         {"RccCanvas", false},       {"carEnterCheckPoint", true},
    {"ExitTrafficBtn", false},    {"Exit", false},            {"Enter", false},
    {"Lights", false},            {"Driver", false},
};

const Leaves kPlayControlsHidden{
    {"MusicOfBtn", false}, {"MusicOnBtn", false}, {"pausebtn", false}, {"Restart", false}};

// The first stage's buttons with the music playing.
const Leaves kFirstStageButtons{
    {"Skip", false}, {"Restart", true}, {"pausebtn", true}, {"MusicOfBtn", true}, {"MusicOnBtn", false}};

// The last stage on foot, the music kept off as the middle trigger left it.
const Leaves kLastStage{
    {"carEnterCheckPoint", true}, {"SkipMid", false},         {"MusicOfBtn", false},
    {"MusicOnBtn", true},         {"pausebtn", true},         {"Restart", true},
    {"TpsPalyer", true},          {"TpsCamera", true},        {"TpsCanvas", true},
    {"TpsHitmaker", true},
};

// Brenko is not listed, so these end scenes must leave that flag alone, unlike EndSceneAtNine,
// which switches it off.
const Leaves kNamedEndScene{
    {"RccCanvas", false}, {"TpsCanvas", false}, {"TpsCamera", false}, {"TpsPalyer", false}, {"TpsHitmaker", false}};

// Stores the setting that stands for music kept off. The steps run after it expect MusicOnBtn
// shown and MusicOfBtn hidden, the reverse of the first stage.
void AfterMiddleTrigger(GameManager& gm) { gm.engine().settings().SetInt(keys::BGM, 1); }

// Built on first use and shared by all tests. A row gives the name, mission, chip value, action,
// delay in seconds and the flags left, in that order.
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps{
        {"Opening", 0, 0, [](GameManager& gm) { gm.StartAniamtion(); }, 0,
         {{"currentPlayer", false}, {"RccCamera", false}, {"RccCanvas", false}, {"TpsPalyer", false},
          {"TpsCamera", false}, {"TpsCanvas", false}, {"TpsHitmaker", false}, {"pausebtn", false},
          {"Restart", false}, {"Skip", true}, {"MusicOnBtn", false}, {"MusicOfBtn", false}}},
        {"FirstStageInTheCar", 0, 0, [](GameManager& gm) { gm.sKIpAnim(); }, 0,
         With(kFirstStageButtons, {{"minimapCanvas", true}, {"RccCanvas", true}, {"RccCamera", true},
                                   {"TpsAudioListener", false}, {"currentPlayer", true}, {"Traffic", true}})},
        {"FirstStageOnFoot", 1, 0, [](GameManager& gm) { gm.sKIpAnim(); }, 0,
         With(With(kOnFootBesideTheCar, kFirstStageButtons), {{"currentPlayer", true}, {"Traffic", true}})},
        {"GettingOut", 0, 0, [](GameManager& gm) { gm.ToogleTpsControler(true); }, 0, kOnFootBesideTheCar},
        {"GettingIn", 1, 0, [](GameManager& gm) { gm.ToogleTpsControler(false); }, 0,
         {{"TpsPalyer", false}, {"TpsCamera", false}, {"TpsCanvas", false}, {"TpsHitmaker", false},
          {"TpsAudioListener", false}, {"minimapCanvas", true}, {"RccCamera", true}, {"RccCanvas", true},
          {"carEnterCheckPoint", false}, {"Exit", true}, {"Enter", false}, {"EnterTrafficCarbtn", false},
          {"Lights", true}, {"Driver", true}}},
        {"LastStage", 0, 0,
         [](GameManager& gm) {
             // The setting must be stored before SKIpMid runs, as the music buttons expected in
             // kLastStage depend on it.
             AfterMiddleTrigger(gm);
             gm.SKIpMid();
         },
         0, kLastStage},
        {"LastStageOfTheFortress", 4, 0,
         [](GameManager& gm) {
             AfterMiddleTrigger(gm);
             gm.SKIpMid();
         },
         0, With({{"Brenko", true}, {"Traffic", true}, {"carEnterCheckPoint", false}}, kLastStage)},
        {"SpareMiddleEnds", 2, 1,
         [](GameManager& gm) {
             AfterMiddleTrigger(gm);
             gm.SKipSpare();
         },
         0,
         With(kOnFootBesideTheCar, {{"MusicOfBtn", false}, {"MusicOnBtn", true}, {"pausebtn", true},
                                    {"Restart", true}, {"Traffic", true}, {"currentPlayer", true}})},
        {"SiegeScene", 3, 0,
         [](GameManager& gm) {
             // Set just before the call, so that a single onDead4 is enough to bring on the scene
             // without playing the fight.
             gm.counter = 5;
             gm.onDead4();
         },
         1.5,
         With(kPlayControlsHidden,
              {{"TpsCamera", false}, {"Brenko", false}, {"TpsHitmaker", false}, {"TpsCanvas", false}})},
        {"AfterTheSiege", 3, 0, [](GameManager& gm) { gm.afterdead(); }, 0,
         {{"Restart", true}, {"pausebtn", true}, {"MusicOfBtn", true}, {"MusicOnBtn", false}, {"TpsCamera", true},
          {"Brenko", true}, {"TpsHitmaker", true}, {"TpsCanvas", true}}},
        {"MiddleSceneAtSix", 4, 0,
         [](GameManager& gm) {
             // One short of the six in the step's name, so this one call is the sixth.
             gm.counter = 5;
             gm.ondead52();
         },
         1,
         With(kPlayControlsHidden,
              {{"Traffic", false}, {"Brenko", false}, {"TpsCamera", false}, {"TpsCanvas", false}})},
        {"EndSceneAtNine", 4, 0,
         [](GameManager& gm) {
             // The same with 8, so this call is the ninth.
             gm.counter = 8;
             gm.ondead53();
         },
         1, With(kPlayControlsHidden, {{"Brenko", false}, {"TpsCamera", false}, {"TpsCanvas", false}})},
        {"BomberDown", 2, 1, [](GameManager& gm) { gm.ondeadBomber(); }, 0, With(kPlayControlsHidden, kNamedEndScene)},
        {"TormelDown", 3, 0, [](GameManager& gm) { gm.ondeadtormel(); }, 1.5,
         With(kPlayControlsHidden, kNamedEndScene)},
        {"Choice", 1, 0, [](GameManager& gm) { gm.KillOrChip(); }, 0,
         {{"killorChipp", true}, {"Killbtn", true}, {"Chipbtn", true}}},
        {"Spared", 1, 0, [](GameManager& gm) { gm.chipp(); }, 0,
         {{"killorChipp", false}, {"Killbtn", false}, {"Chipbtn", false}}},
        {"MusicOn", 0, 0, [](GameManager& gm) { gm.MusicOn(); }, 0, {{"MusicOfBtn", true}, {"MusicOnBtn", false}}},
        {"MusicOff", 0, 0, [](GameManager& gm) { gm.MusicOf(); }, 0, {{"MusicOfBtn", false}, {"MusicOnBtn", true}}},
    };
    return steps;
}

class HudStepTest : public PlaySceneFixture, public ::testing::WithParamInterface<std::tuple<Step, bool>> {};

TEST_P(HudStepTest, SwitchesWhatTheStepSaysAndLeavesTheRest) {
    const auto& [step, startOn] = GetParam();
    // The loop at the end looks up table names in leaves, never the other way round. A step naming
    // a flag that the table lacks would be passed over there, so it is stopped here.
    for (const auto& [name, on] : step.leaves)
        ASSERT_TRUE(std::any_of(HudFlags().begin(), HudFlags().end(), [&](const Flag& f) { return f.name == name; }))
            << name << " is no flag of the table";
    // Has to come before Open, so that the scene starts with the value already stored.
    prefs().SetInt(keys::Chip, step.chip);
    Open(step.mission);
    // Overwrites whatever opening the scene left, so the outcome depends on the step alone.
    for (const Flag& flag : HudFlags()) flag.Set(gm(), startOn);
    step.run(gm());
    // The extra 0.1 s carries the run past the moment of the switch, for example 1.6 s for a delay
    // of 1.5. Steps without a delay are checked with no time run, so they have to switch at once.
    if (step.delaySeconds > 0) RunFor(step.delaySeconds + 0.1);
    for (const Flag& flag : HudFlags()) {
        auto said = step.leaves.find(flag.name);
        // For MusicOn started from all off, MusicOfBtn must be on, MusicOnBtn off, and Skip, which
        // the step does not name, still off. Started from all on, the first two are the same but
        // Skip must still be on.
        bool expected = said != step.leaves.end() ? said->second : startOn;
        EXPECT_EQ(flag.Get(gm()), expected) << flag.name;
    }
}

// Combine pairs every step with false and true, the value all flags start from.
INSTANTIATE_TEST_SUITE_P(Steps, HudStepTest, ::testing::Combine(::testing::ValuesIn(Steps()), ::testing::Bool()),
                         [](const auto& info) {
                             // The suffix keeps the two runs of a step apart, since test names
                             // must be unique, and tells which start a failure came from.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_FromAllOn" : "_FromAllOff");
                         });

}  // namespace

}  // namespace brenko
