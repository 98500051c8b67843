// The mission steps of the player vehicle's and the walking character's
// trigger volumes, and the pedestrians a car knocks over.

#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/WaypointMover.h"
#include "progress/Keys.h"
#include "world/Traffic.h"

namespace brenko {

namespace {

// The tests open a mission with Play, then hand the game a trigger report through Meet, Drive or
// Walk and look at the scene afterwards. Because the report is queued directly, the two objects
// need not touch or even be near each other.
class MissionTriggersTest : public PlaySceneFixture {
protected:
    // Chip is stored before the mission is opened, so the scene already finds it while starting.
    // Watching the opening to its end comes last, and the tests begin from the state that leaves.
    void Play(int n, int chip = 0) {
        prefs().SetInt(keys::Chip, chip);
        Open(n);
        WatchOpening();
    }
    // The report is delivered at the next frame's physics step.
    void Meet(GameObject* self, GameObject* other, Physics::Report::Kind kind = Physics::Report::TriggerEnter) {
        // The order matters: self is the player's vehicle or Brenko, and other is what was met.
        // Since a frame runs here, the immediate effects can be checked as soon as Meet returns,
        // and a RunFor after it starts one frame late.
        engine.physics.Queue({kind, self, other});
        Frames(1);
    }
    // The vehicle is looked up at the time of the call, so this follows whichever one is current
    // then.
    void Drive(GameObject* volume) { Meet(gm().currentPlayer, volume); }
    void Walk(GameObject* volume) { Meet(gm().Brenko, volume); }
    GameObject* Tagged(const char* tag) {
        // Call this after the mission is open. A missing volume throws with its tag in the
        // message, which stops the test there instead of queueing a report with a null object.
        GameObject* volume = engine.FindWithTag(tag);
        if (!volume) throw std::logic_error(std::string("no shown volume tagged ") + tag);
        return volume;
    }
    bool AnyHitSoundPlaying() {
        for (AudioSource* sound : gm().HitSounds)
            if (sound->isPlaying()) return true;
        return false;
    }
};

// ---- pedestrians ------------------------------------------------------------------------

TEST_F(MissionTriggersTest, APedestrianHitAtTwoIsOnlyBrushed) {
    // A speed of exactly 2 is the boundary and still counts as a brush; the next test uses 2.1.
    // The 1.1 s wait goes past the moment, 1 s after a real hit, when the collider would turn
    // solid, so a delayed fall would show up too.
    Play(0);
    GameObject* walker = Named("HarbourWalker0");
    gm().playerRcc->speed = 2.0f;
    Drive(walker);
    RunFor(1.1);
    EXPECT_FALSE(walker->GetComponent<Animator>()->GetBool("Population"));
    EXPECT_TRUE(walker->GetComponent<WaypointMover>()->enabled());
    EXPECT_TRUE(walker->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(AnyHitSoundPlaying());
}

// Above 2 it is launched, falls with a solid collider from 1 s on, goes
// quiet at 2.7 s and is back on its route at height 0.1 at 9 s.
TEST_F(MissionTriggersTest, APedestrianHitAboveTwoFallsAndGetsUpNineSecondsLater) {
    // The waits add up from the hit: 1.0 s, then 2.75 s, then 9.05 s, plus the two single frames.
    // Each check therefore falls just after the change it looks for at 1, 2.7 and 9 s.
    Play(0);
    GameObject* walker = Named("HarbourWalker0");
    auto& body = *walker->GetComponent<Rigidbody>();
    auto& animator = *walker->GetComponent<Animator>();
    auto& mover = *walker->GetComponent<WaypointMover>();
    gm().playerRcc->speed = 2.1f;
    Drive(walker);
    EXPECT_TRUE(animator.GetBool("Population"));
    EXPECT_FALSE(animator.applyRootMotion);
    EXPECT_FALSE(mover.enabled());
    EXPECT_TRUE(AnyHitSoundPlaying());
    // The velocity is read one frame later than the flags above, which are already set when Drive
    // returns.
    Frames(1);
    EXPECT_GT(body.velocity.y, 0) << "launched upward";
    EXPECT_GT(body.velocity.z, 0) << "and along the world's forward axis";
    RunFor(1.0);
    EXPECT_FALSE(walker->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_TRUE(body.useGravity);
    RunFor(1.75);
    EXPECT_FALSE(AnyHitSoundPlaying());
    // The sound has stopped by now but the walker is still down, so the end of the sound must not
    // be tied to the recovery.
    EXPECT_TRUE(animator.GetBool("Population"));
    RunFor(6.3);
    EXPECT_FALSE(animator.GetBool("Population"));
    EXPECT_TRUE(animator.applyRootMotion);
    EXPECT_TRUE(walker->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_TRUE(mover.enabled());
    EXPECT_FALSE(body.useGravity);
    EXPECT_NEAR(walker->transform.position().y, 0.1f, 1e-3f);
}

// Without a mover: the fall and the recovery of its animation and trigger,
// but no flight, no gravity, no move.
TEST_F(MissionTriggersTest, APedestrianWithoutAMoverIsOnlyAnimated) {
    // The scene has to supply a walker without a mover, and the ASSERT stops the test if it does
    // not. The speed of 30 is far above the limit of 2, so the missing flight cannot be put down
    // to a gentle hit. The position is saved before the hit and must match exactly at the end.
    Play(0);
    GameObject* walker = Named("HarbourWalker1");
    ASSERT_EQ(walker->GetComponent<WaypointMover>(), nullptr);
    Vec3 at = walker->transform.position();
    gm().playerRcc->speed = 30;
    Drive(walker);
    EXPECT_TRUE(walker->GetComponent<Animator>()->GetBool("Population"));
    RunFor(1.1);
    EXPECT_FALSE(walker->GetComponent<Rigidbody>()->useGravity);
    EXPECT_FALSE(walker->GetComponent<BoxCollider>()->isTrigger);
    RunFor(8);
    EXPECT_FALSE(walker->GetComponent<Animator>()->GetBool("Population"));
    EXPECT_TRUE(walker->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(walker->transform.position(), at);
}

// ---- the middle point -------------------------------------------------------------------

class MidpointTest : public MissionTriggersTest, public ::testing::WithParamInterface<int> {};

// The check has two stages. Right after the hit the screen is black, the car already stands at the
// mission's middle position and the player is not yet on foot. A second later the black panel is
// gone and the player walks. The frame inside Drive carries the wait just past the full second.
TEST_P(MidpointTest, PutsThePlayerOnFootASecondLaterWithTheCarShut) {
    int n = GetParam();
    Play(n);
    gm().ToogleTpsControler(false);
    Drive(Tagged("Midpoint"));
    EXPECT_TRUE(gm().BlackPanel->activeSelf());
    EXPECT_FALSE(gm().StartArrows[size_t(n)]->activeSelf());
    ExpectAt(gm().currentPlayer, gm().MidPos[size_t(n)]);
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    RunFor(1);
    EXPECT_TRUE(gm().TpsPalyer->activeSelf());
    EXPECT_FALSE(gm().BlackPanel->activeSelf());
    EXPECT_FALSE(car().carEnterCheckPoint->activeSelf()) << "although getting out opened it";
    EXPECT_TRUE(gm().FootArrow2[size_t(n)]->activeSelf());
    EXPECT_TRUE(gm().MidPoint3kil->activeSelf());
    // Of the missions run here, mission 1 alone shows the first instruction; the others must leave
    // it hidden.
    EXPECT_EQ(gm().Instructions[0]->activeSelf(), n == 1);
}

// The function turns the parameter into the test's suffix, such as Mission4. GoogleTest needs
// these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Missions, MidpointTest, ::testing::Values(0, 1, 2, 4),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

// ---- the end point ----------------------------------------------------------------------

struct EndCase {
    int mission;
    int chip;
    // Seconds from driving in until the end scene shows; 0 means it must be there as soon as Drive
    // returns.
    double sceneAfter;
    // Whether the player is expected to be walking once the scene has started.
    bool onFoot;
};

// GoogleTest finds this overload through the parameter's namespace and uses it in failure
// messages, so it has to stay in the same namespace as EndCase.
void PrintTo(const EndCase& c, std::ostream* os) { *os << "mission " << c.mission << " chip " << c.chip; }

class EndPointTest : public MissionTriggersTest, public ::testing::WithParamInterface<EndCase> {};

// Mission 1 crashes first and shows its end scene 2 s later; the spare
// variant (mission 2 with "Chip" set, nowhere else) goes on on foot.
TEST_P(EndPointTest, StartsTheEndScene) {
    const EndCase& c = GetParam();
    Play(c.mission, c.chip);
    gm().ToogleTpsControler(false);
    Drive(Tagged("EndAniamtion"));
    EXPECT_FALSE(gm().pausebtn->activeSelf());
    EXPECT_FALSE(gm().RccCanvas->activeSelf());
    // The delay is checked from both sides. For 2 s, the scene must still be hidden after 1.95 s
    // and be showing after 2.05 s.
    if (c.sceneAfter > 0) {
        RunFor(c.sceneAfter - 0.05);
        EXPECT_FALSE(gm().EndAniamtion[size_t(c.mission)]->activeSelf());
        RunFor(0.1);
    }
    EXPECT_TRUE(gm().EndAniamtion[size_t(c.mission)]->activeSelf());
    EXPECT_FALSE(gm().RccCamera->activeSelf());
    // These compare with onFoot instead of expecting true, so the cases that stay in the car also
    // prove that the walking parts remain off.
    EXPECT_EQ(gm().TpsPalyer->activeSelf(), c.onFoot);
    EXPECT_EQ(gm().FootArrows3Spare->activeSelf(), c.onFoot);
    if (c.onFoot) ExpectAt(gm().currentPlayer, gm().EndPosSpare);
}

// Missions 0 and 1 expect the same with Chip 0 and 1. Mission 2 is where the setting changes the
// outcome.
INSTANTIATE_TEST_SUITE_P(Missions, EndPointTest,
                         ::testing::Values(EndCase{0, 0, 0, false}, EndCase{0, 1, 0, false}, EndCase{1, 0, 2, false},
                                           EndCase{1, 1, 2, false}, EndCase{2, 0, 0, false},
                                           EndCase{2, 1, 0, true}),
                         [](const auto& info) {
                             return "Mission" + std::to_string(info.param.mission) + "Chip" +
                                    std::to_string(info.param.chip);
                         });

TEST_F(MissionTriggersTest, TheFirstMissionsEndPutsAwayItsFirstVehicleWhicheverWasChosen) {
    // Open is called directly because Play has no argument for the chosen vehicle, here number 4.
    // Player[0] must be switched off although Player[4] is the one that was chosen and stays
    // active.
    Open(0, 4);
    WatchOpening();
    Drive(Tagged("EndAniamtion"));
    EXPECT_FALSE(gm().Player[0]->activeSelf());
    EXPECT_TRUE(gm().Player[4]->activeSelf());
    EXPECT_FALSE(gm().Traffic->activeSelf());
}

// The completion volume shows the panel without the victory's reward.
TEST_F(MissionTriggersTest, CompleteMutesAndShowsThePanelWithoutCoins) {
    Play(3);
    gm().ToogleTpsControler(false);
    Drive(Tagged("Complete"));
    EXPECT_FLOAT_EQ(engine.masterVolume, 0);
    EXPECT_FLOAT_EQ(gm().PlayerRb->drag, 50);
    // The panel is not up yet when the volume is entered. A second later it is checked with
    // activeInHierarchy, which also needs its parents to be active.
    EXPECT_FALSE(gm().panel[0]->activeSelf());
    RunFor(1);
    EXPECT_TRUE(gm().panel[0]->activeInHierarchy());
    // Three more seconds give a late reward time to arrive before the cash and the unlock are read
    // as 0.
    RunFor(3);
    EXPECT_EQ(prefs().GetInt(keys::TotalCash), 0);
    EXPECT_EQ(prefs().GetInt(keys::UnlockLevel(3)), 0);
}

// ---- in whichever car -------------------------------------------------------------------

// A volume that moves the mission on, and what its stage shows a moment
// after the car drove in.
struct StageVolume {
    // Used in failure messages and as the start of the test's name, so it must hold letters,
    // digits or underscores and differ between rows.
    const char* name;
    int mission;
    int chip;
    const char* tag;
    // How long to run after the volume is reported before asking shows. It lies a little past the
    // stage's own delay, such as 2.1 for the end scene that comes after 2 s.
    double seconds;
    // A plain function pointer, so a lambda used in the table cannot capture anything.
    bool (*shows)(GameManager&);
};

enum class Car { Own, TakenOver };

void PrintTo(const StageVolume& v, std::ostream* os) { *os << v.name; }

class StageInAnyCarTest : public MissionTriggersTest,
                          public ::testing::WithParamInterface<std::tuple<StageVolume, Car>> {
protected:
    // The player drives the mission's own car, or a traffic vehicle taken
    // over on foot.
    void TakeTheWheel(Car car) {
        if (car == Car::Own) {
            gm().ToogleTpsControler(false);
            return;
        }
        // The order counts: the player is put on foot first, then the traffic vehicle is named,
        // then it is entered. Naming it by hand replaces walking up to one. The scene must contain
        // at least one Traffic component, as front() on an empty list is undefined.
        gm().ToogleTpsControler(true);
        gm().trafficCar = engine.ComponentsOf<Traffic>().front();
        gm().EnterTrafficCar();
        Frames(1);
        // ASSERT macros work only in functions that return void, so this helper has to keep that
        // return type.
        ASSERT_NE(gm().currentPlayer, gm().Player[0]) << "a traffic vehicle is driven";
    }
};

// The stage plays on as it does in the own car: the own car takes the
// taken-over one's place, its step runs once, and Brenko is never left
// hidden on foot.
TEST_P(StageInAnyCarTest, PlaysOnAsInTheMissionsOwnCar) {
    const auto& [volume, car] = GetParam();
    Play(volume.mission, volume.chip);
    TakeTheWheel(car);
    // Driven into the volume: the next physics step reports it.
    gm().currentPlayer->transform.SetPose(Tagged(volume.tag)->transform.WorldPose());
    // Unlike the tests that use Drive, nothing is queued here. The vehicle has been given the
    // volume's pose, so the physics step has to detect the overlap itself.
    Frames(1);
    RunFor(volume.seconds);
    EXPECT_TRUE(volume.shows(gm()));
    // From here on the checks hold for both kinds of car. After a takeover they show that control
    // is back with Player[0] and that nothing of the traffic vehicle, neither its reference nor
    // its two buttons, is left over.
    EXPECT_EQ(gm().currentPlayer, gm().Player[0]);
    EXPECT_EQ(gm().playerCs.get(), gm().Player[0]->GetComponent<PlayerCar>());
    EXPECT_EQ(gm().trafficCar, nullptr);
    EXPECT_FALSE(gm().ExitTrafficBtn->activeSelf());
    EXPECT_FALSE(gm().EnterTrafficCarbtn->activeSelf());
    // Reads as "if on foot, then Brenko is visible". Stages that end with the walking rig off pass
    // through the first half.
    EXPECT_TRUE(!gm().TpsPalyer->activeSelf() || gm().Brenko->activeInHierarchy()) << "on foot, Brenko is seen";
    // The limit is at most one instead of exactly one, so it also fits stages that play no crash.
    EXPECT_LE(gm().CarCrash->timesPlayed(), 1) << "the step runs once";
}

// The mission comes from LevelSelection because shows receives nothing but the GameManager.
bool OnFootAtTheMiddlePoint(GameManager& gm) {
    int n = LevelSelection::LevelNo;
    return gm.Brenko->activeInHierarchy() && gm.FootArrow2[size_t(n)]->activeSelf() &&
           gm.MidPoint3kil->activeSelf() && !gm.RccCamera->activeSelf();
}

bool EndScenePlays(GameManager& gm) { return gm.EndAniamtion[size_t(LevelSelection::LevelNo)]->activeSelf(); }

// Combine pairs the 12 volumes with both kinds of car, which gives 24 tests.
INSTANTIATE_TEST_SUITE_P(
    Volumes, StageInAnyCarTest,
    ::testing::Combine(
        ::testing::Values(
            StageVolume{"Mission0Midpoint", 0, 0, "Midpoint", 1.1, OnFootAtTheMiddlePoint},
            StageVolume{"Mission1Midpoint", 1, 0, "Midpoint", 1.1, OnFootAtTheMiddlePoint},
            StageVolume{"Mission2Midpoint", 2, 0, "Midpoint", 1.1, OnFootAtTheMiddlePoint},
            StageVolume{"Mission4Midpoint", 4, 0, "Midpoint", 1.1, OnFootAtTheMiddlePoint},
            StageVolume{"Mission0End", 0, 0, "EndAniamtion", 0.1, EndScenePlays},
            StageVolume{"Mission1End", 1, 0, "EndAniamtion", 2.1, EndScenePlays},
            StageVolume{"Mission2End", 2, 0, "EndAniamtion", 0.1, EndScenePlays},
            StageVolume{"SpareDocks", 2, 1, "EndAniamtion", 0.1,
                        [](GameManager& gm) {
                            // The same mission and tag as the Mission2End row, but with Chip set
                            // to 1. The end scene must then come with Brenko and EmenyMan both
                            // showing.
                            return EndScenePlays(gm) && gm.Brenko->activeInHierarchy() && gm.EmenyMan->activeSelf();
                        }},
            StageVolume{"SpareHideout", 2, 1, "Mid3Spare", 12.2,
                        [](GameManager& gm) { return gm.Brenko->activeInHierarchy() && !gm.RccCamera->activeSelf(); }},
            StageVolume{"Mission1Roadblock", 1, 0, "Fail", 3.1, [](GameManager& gm) { return gm.panel[1]->activeSelf(); }},
            StageVolume{"SpareRoadblock", 2, 1, "Fail", 3.1, [](GameManager& gm) { return gm.panel[1]->activeSelf(); }},
            StageVolume{"Mission3Complete", 3, 0, "Complete", 1.1,
                        [](GameManager& gm) { return gm.panel[0]->activeInHierarchy(); }}),
        ::testing::Values(Car::Own, Car::TakenOver)),
    [](const auto& info) {
        // Joins the volume's name and the kind of car, as in Mission0EndInTheOwnCar.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Car::Own ? "InTheOwnCar" : "InATakenOverCar");
    });

// ---- gates ------------------------------------------------------------------------------

TEST_F(MissionTriggersTest, GatesOpenAsTheyAreEnteredAndCloseAsTheyAreLeft) {
    Play(1);
    GameObject* gate = Tagged("gate");
    // Brenko goes first and the vehicle second. The first exit leaves the gate closed, so the
    // second entry has to open it again by itself.
    for (GameObject* who : {gm().Brenko.get(), gm().currentPlayer.get()}) {
        Meet(who, gate);
        EXPECT_TRUE(gm().door->GetBool("Gate")) << who->name;
        Meet(who, gate, Physics::Report::TriggerExit);
        EXPECT_FALSE(gm().door->GetBool("Gate")) << who->name;
    }
}

// ---- on foot ----------------------------------------------------------------------------

class MiddlePointOnFootTest : public MissionTriggersTest, public ::testing::WithParamInterface<int> {};

TEST_P(MiddlePointOnFootTest, StartsTheMiddleSceneWithItsSkip) {
    int n = GetParam();
    Play(n);
    // The pointer is kept because entering the volume switches it off, and the test still has to
    // look at it afterwards.
    GameObject* point = Tagged("Mid2");
    Walk(point);
    EXPECT_TRUE(gm().MidAniamtion[size_t(n)]->activeSelf());
    // The two skip buttons exclude each other: mission 2 shows SkipPuzle, and missions 1 and 3
    // show SkipMid.
    EXPECT_EQ(gm().SkipPuzle->activeSelf(), n == 2);
    EXPECT_EQ(gm().SkipMid->activeSelf(), n != 2);
    EXPECT_FALSE(point->activeSelf());
    EXPECT_FALSE(gm().TpsPalyer->activeSelf());
    EXPECT_FALSE(gm().HEalthbool);
    EXPECT_EQ(prefs().GetInt(keys::BGM), 1);
}

INSTANTIATE_TEST_SUITE_P(Missions, MiddlePointOnFootTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Mission" + std::to_string(info.param); });

TEST_F(MissionTriggersTest, TheCarsEnterPointOffersTheEnterButtonWhileBrenkoStandsThere) {
    Play(1);
    Walk(car().carEnterCheckPoint);
    // Showing the button is checked through its parents as well, while hiding it is checked on the
    // button itself. The exit must switch off the button and not just something above it.
    EXPECT_TRUE(gm().Enter->activeInHierarchy());
    Meet(gm().Brenko, car().carEnterCheckPoint, Physics::Report::TriggerExit);
    EXPECT_FALSE(gm().Enter->activeSelf());
}

TEST_F(MissionTriggersTest, LeavingAPlayerColliderHidesBothTrafficButtons) {
    Play(1);
    // Both buttons are switched on by hand first; otherwise they could be off already and the
    // checks would pass without the exit doing anything.
    gm().ExitTrafficBtn->SetActive(true);
    gm().EnterTrafficCarbtn->SetActive(true);
    GameObject* other = engine.CreateObject("SomePlayerCollider");
    // The object is bare apart from its tag and a collider, and it is neither a vehicle nor
    // Brenko. Leaving it must be enough to hide the buttons.
    other->tag = "Player";
    other->AddComponent<BoxCollider>();
    Meet(gm().Brenko, other, Physics::Report::TriggerExit);
    EXPECT_FALSE(gm().ExitTrafficBtn->activeSelf());
    EXPECT_FALSE(gm().EnterTrafficCarbtn->activeSelf());
}

}  // namespace
}  // namespace brenko
