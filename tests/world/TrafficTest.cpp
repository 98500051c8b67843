// Traffic vehicles in the shipped play scene: offered to the walking
// player, taken over, left, removed or kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficMover.h"
#include "world/Traffic.h"

namespace brenko {

namespace {

constexpr int kMissions = 5;

class TrafficTest : public PlaySceneFixture {
protected:
    // Mission n after its opening, the walking player free to move.
    void OpenOnFoot(int mission = 0) {
        Open(mission, 0, 1);
        WatchOpening();
        // If the opening ends with the walking character not active, the exit button puts the
        // player on foot.
        if (!gm().TpsPalyer->activeInHierarchy()) Press("ExitButton");
        // The tests work on the first traffic vehicle found once the opening is over. This plain
        // pointer must not be used after the vehicle has been removed.
        traffic = engine.ComponentsOf<Traffic>().front();
        vehicle = traffic->gameObject();
    }

    // The report is delivered in the frame run here, so its effects can be checked as soon as this
    // returns.
    void Report(Physics::Report::Kind kind, GameObject* self, GameObject* other) {
        engine.physics.Queue({kind, self, other});
        Frames(1);
    }
    void WalkUp() { Report(Physics::Report::TriggerEnter, vehicle, gm().Brenko); }
    void WalkAway() { Report(Physics::Report::TriggerExit, vehicle, gm().Brenko); }
    void TakeOver() { Press("EnterTrafficCarButton"); }
    void Leave() { Press("ExitTrafficButton"); }

    // False for a destroyed object as well as for one hidden by itself or by a parent, which lets
    // the same check serve the removed state.
    bool Shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

    Traffic* traffic = nullptr;
    // Stays usable after the vehicle is destroyed, when the tests ask whether it is still alive.
    Ref<GameObject> vehicle;
};

enum class Act { WalkUp, WalkAway, TakeOver, Leave, Wait };
struct Step {
    Act act;
    // Read only for Act::Wait; the other acts ignore it.
    double seconds = 0;
};

// What a player sees in each state of a traffic vehicle.
struct StateCase {
    const char* name;
    // The steps that lead from a fresh scene, with the player on foot, to the state; they run in
    // this order.
    std::vector<Step> reach;
    bool vehicleLive;
    bool remembered;  // GameManager.trafficCar is this vehicle
    bool takeOverOffered;
    bool leaveOffered;
    bool drivableShown;
    bool driving;  // the controller drives the drivable body
};

class TrafficStates : public TrafficTest, public ::testing::WithParamInterface<StateCase> {
protected:
    void Do(const Step& step) {
        switch (step.act) {
            case Act::WalkUp: WalkUp(); break;
            case Act::WalkAway: WalkAway(); break;
            case Act::TakeOver: TakeOver(); break;
            case Act::Leave: Leave(); break;
            case Act::Wait: RunFor(step.seconds); break;
        }
    }
};

// These must stay above kStates, which copies them when it is initialised in order of definition.
const Step kUp{Act::WalkUp}, kAway{Act::WalkAway}, kTake{Act::TakeOver}, kLeave{Act::Leave};
Step Wait(double seconds) { return {Act::Wait, seconds}; }

// The waits bracket the removal, about ten seconds after leaving: at 5 seconds the vehicle is
// still there and offered, at 10.1 it is gone. DrivenAgain takes it back after 5 and drives for 6
// more, 11 in all, so it also shows that taking over again calls the removal off.
const StateCase kStates[] = {
    {"InTraffic", {}, true, false, false, false, false, false},
    {"Offered", {kUp}, true, true, true, false, false, false},
    {"BackInTraffic", {kUp, kAway}, true, false, false, false, false, false},
    {"Driven", {kUp, kTake, Wait(0.2)}, true, true, false, true, true, true},
    {"Abandoned", {kUp, kTake, Wait(0.2), kLeave, Wait(5)}, true, true, true, false, true, false},
    {"DrivenAgain", {kUp, kTake, Wait(0.2), kLeave, Wait(5), kTake, Wait(6)}, true, true, false, true, true, true},
    {"Removed", {kUp, kTake, Wait(0.2), kLeave, Wait(10.1)}, false, false, false, false, false, false},
};

TEST_P(TrafficStates, ShowThePlayerWhatTheStateOffers) {
    const StateCase& state = GetParam();
    OpenOnFoot();
    // Fetched before the steps, because the removed state destroys the vehicle and its Traffic
    // component can no longer be asked.
    Ref<GameObject> drivable = traffic->RccCar;
    for (const Step& step : state.reach) Do(step);
    EXPECT_EQ(Alive(vehicle), state.vehicleLive);
    EXPECT_EQ(gm().trafficCar.get() != nullptr && gm().trafficCar->gameObject() == vehicle.get(), state.remembered);
    EXPECT_EQ(Shown(gm().EnterTrafficCarbtn), state.takeOverOffered);
    EXPECT_EQ(Shown(gm().ExitTrafficBtn), state.leaveOffered);
    EXPECT_EQ(Shown(drivable), state.drivableShown);
    // The second half matters after a removal: a null drivable body must not count as driven just
    // because it equals a null current player.
    EXPECT_EQ(gm().currentPlayer.get() == drivable.get() && drivable, state.driving);
    if (!state.driving) {
        EXPECT_EQ(gm().currentPlayer, gm().Player[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Traffic, TrafficStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrafficTest, OnceDrivenTheVehicleNeverReturnsToTraffic) {
    OpenOnFoot();
    WalkUp();
    TakeOver();
    RunFor(0.2);
    Leave();
    EXPECT_EQ(vehicle->GetComponent<TrafficMover>(), nullptr);
    EXPECT_EQ(vehicle->GetComponent<PathFollower>(), nullptr);
    Pose parked = vehicle->transform.WorldPose();
    // Well within the ten seconds before removal, so the vehicle still exists and must stand
    // exactly where it was left.
    RunFor(3);
    EXPECT_EQ(vehicle->transform.WorldPose().position, parked.position);
}

TEST_F(TrafficTest, APlayerColliderOnAnotherLayerFreezesTheBodyAndIsOfferedNothing) {
    OpenOnFoot();
    GameObject* ownCar = gm().Player[0];
    ASSERT_EQ(ownCar->tag, "Player");
    // Checks the premise: the tag matches the player's but the layer is not the walking
    // character's, so only the layer can explain why nothing is offered.
    ASSERT_NE(ownCar->layer, engine.NameToLayer("Character"));
    Report(Physics::Report::TriggerEnter, vehicle, ownCar);
    EXPECT_TRUE(traffic->rb->isKinematic);
    EXPECT_EQ(gm().trafficCar, nullptr);
    EXPECT_FALSE(Shown(gm().EnterTrafficCarbtn));
    // Held still while touched: its driver brakes to a stop.
    RunFor(3);
    Vec3 held = vehicle->transform.position();
    RunFor(1);
    // An exact comparison, possible only because the three seconds before it let the vehicle come
    // to rest.
    EXPECT_EQ(vehicle->transform.position(), held);
    Report(Physics::Report::TriggerExit, vehicle, ownCar);
    EXPECT_FALSE(traffic->rb->isKinematic);
    RunFor(1);
    // Ending the contact frees the body and the vehicle drives on, so the stop was not for good.
    EXPECT_NE(vehicle->transform.position(), held);
}

TEST_F(TrafficTest, WalkingUpInTheFrameTheTrafficIsFirstShownOffersTheVehicle) {
    Open(0, 0, 1);
    // Skips the opening instead of watching it through OpenOnFoot, so the fixture's traffic and
    // vehicle stay unset and the vehicle is looked up here.
    gm().sKIpAnim();
    Press("ExitButton");
    GameObject* first = engine.ComponentsOf<Traffic>().front()->gameObject();
    Report(Physics::Report::TriggerEnter, first, gm().Brenko);
    EXPECT_TRUE(Shown(gm().EnterTrafficCarbtn));
    EXPECT_EQ(gm().trafficCar->gameObject(), first);
}

TEST_F(TrafficTest, AnotherTagTouchingTheVehicleChangesNothing) {
    OpenOnFoot();
    Report(Physics::Report::TriggerEnter, vehicle, gm().Traffic);
    EXPECT_FALSE(traffic->rb->isKinematic);
    EXPECT_EQ(gm().trafficCar, nullptr);
}

TEST_F(TrafficTest, WithoutATrafficBodyRigidBodyTheVehicleIsStillOfferedAndTaken) {
    OpenOnFoot();
    engine.Destroy(traffic->rb.get());
    Frames(1);
    // Confirms that the reference reads as null before the walk-up, so the steps below really run
    // without the body.
    ASSERT_EQ(traffic->rb, nullptr);
    WalkUp();
    EXPECT_TRUE(Shown(gm().EnterTrafficCarbtn));
    TakeOver();
    RunFor(0.2);
    EXPECT_EQ(gm().currentPlayer, traffic->RccCar);
    WalkAway();
    EXPECT_FALSE(Shown(gm().EnterTrafficCarbtn));
}

TEST_F(TrafficTest, TheButtonsDoNothingWithoutARememberedVehicle) {
    OpenOnFoot();
    // Called directly, as no vehicle is remembered and the buttons are not on offer to be pressed.
    gm().EnterTrafficCar();
    gm().ExitTrafficCar();
    EXPECT_EQ(gm().currentPlayer, gm().Player[0]);
    EXPECT_TRUE(gm().Brenko->activeSelf());
}

TEST_F(TrafficTest, AfterLeavingGettingInDrivesThePlayersOwnVehicle) {
    OpenOnFoot();
    WalkUp();
    TakeOver();
    RunFor(0.2);
    Leave();
    // Shown by hand in place of walking up to the player's own vehicle.
    gm().Enter->SetActive(true);
    Press("EnterButton");
    auto* own = gm().Player[0]->GetComponent<CarController>();
    EXPECT_EQ(gm().playerRcc, own);
    EXPECT_TRUE(own->engineRunning());
    EXPECT_EQ(CarController::activePlayerVehicle, own);
    EXPECT_FALSE(traffic->rcc->engineRunning());
    // The vehicle left behind must be both switched off and held still, so that input now moves
    // only the player's own.
    EXPECT_TRUE(traffic->RccCar->GetComponent<Rigidbody>()->isKinematic);
}

TEST_F(TrafficTest, GettingIntoTheOwnVehicleWithdrawsTheTakeOverOfTheVehicleLeftBehind) {
    OpenOnFoot();
    WalkUp();
    TakeOver();
    RunFor(0.2);
    Leave();
    // The offer has to be up at this point, or its absence below would prove nothing.
    ASSERT_TRUE(Shown(gm().EnterTrafficCarbtn));
    gm().Enter->SetActive(true);
    Press("EnterButton");
    EXPECT_FALSE(Shown(gm().EnterTrafficCarbtn));
    EXPECT_EQ(gm().currentPlayer, gm().Player[0]);
    // Withdrawing the offer does not cancel the removal, which still comes ten seconds after
    // leaving.
    RunFor(10.1);
    EXPECT_FALSE(Alive(vehicle));
}

class ParkedWhileDriving : public TrafficTest, public ::testing::WithParamInterface<int> {};

TEST_P(ParkedWhileDriving, TheWalkingCharacterWaitsAtTheSecondStartPose) {
    OpenOnFoot(GetParam());
    WalkUp();
    TakeOver();
    EXPECT_FALSE(gm().Brenko->activeSelf());
    // The character is inactive while the player drives, yet it is already placed at the pose at
    // index 1. This is checked in each of the five missions.
    ExpectAt(gm().Brenko, gm().TpsStartPos[1]);
}

INSTANTIATE_TEST_SUITE_P(Traffic, ParkedWhileDriving, ::testing::Range(0, kMissions));

TEST_F(TrafficTest, TheTakeOverDrivesOnTheThrottle) {
    OpenOnFoot();
    WalkUp();
    TakeOver();
    // Lets the take-over run for a frame before the start is measured.
    Frames(1);
    Vec3 start = traffic->RccCar->transform.position();
    engine.input.SetAxis("Vertical", 1);
    RunFor(2);
    EXPECT_GT((traffic->RccCar->transform.position() - start).Length(), 1.0f);
}

}  // namespace

}  // namespace brenko
