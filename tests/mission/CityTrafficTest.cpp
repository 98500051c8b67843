// The city's traffic and obstacles as shipped: the data, the routes kept
// clear of the player, and what the built scene carries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/TrafficMover.h"
#include "scenes/GamePlayScene.h"
#include "support/EditedContent.h"
#include "support/Ground.h"
#include "world/DriverIk.h"
#include "world/IkManager.h"
#include "world/ObjectDestroyer.h"
#include "world/Traffic.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// Half a car, its offer volume and a walking player's reach.
constexpr float kRouteClearance = 15;
// What traffic left alone keeps from the player while a script waits.
constexpr float kNoContact = 8;
// Missions are numbered from 0, so the loop and the parameter range below run over missions 0 to
// 4.
constexpr int kMissions = 5;

// Each BadEntry changes one value of the gameplay data and carries the text the loader must report
// for it.
class CityTrafficDataTest : public EditedContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(CityTrafficDataTest, NamesTheFileAndTheEntry) {
    Edit("gameplay.json", GetParam().pointer, GetParam().value);
    // Load runs inside the lambda so that ErrorOf can turn its failure into text, and it must come
    // after the edit to see the bad value.
    std::string error = ErrorOf([] { GamePlayContent::Load(); });
    EXPECT_THAT(error, HasSubstr("gameplay.json: "));
    // The file name and the entry are checked as two substrings, so a failure shows which half of
    // the report is missing.
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The index in a pointer and the one in its message must agree: /gameplay/carPaths/2 is reported
// as carPaths[2]. The OffTheRoute case puts a vehicle at 5000 m on a route that ends at 320 m;
// that bound comes from the shipped waypoints of path 0, so a change to the route's length changes
// the expected text too.
INSTANTIATE_TEST_SUITE_P(
    Entries, CityTrafficDataTest,
    ::testing::Values(
        BadEntry{"OneWaypoint", "/gameplay/carPaths/2/waypoints", nlohmann::json::array({{{"x", 0}, {"y", 0}, {"z", 0}}}),
                 "gameplay.carPaths[2]: waypoints: a route needs at least 2 waypoints"},
        BadEntry{"OffTheRoute", "/gameplay/carPaths/0/takeable/0/distance", 5000,
                 "gameplay.carPaths[0].takeable[0]: distance: must lie on the route, 0 to 320 m"},
        BadEntry{"NoModels", "/gameplay/trafficModels", nlohmann::json::array(),
                 "gameplay: trafficModels: needs at least one model"},
        BadEntry{"NegativeDensity", "/gameplay/carPaths/1/spawnDensity", -1,
                 "gameplay.carPaths[1]: spawnDensity: must not be below 0"},
        BadEntry{"StandingTraffic", "/gameplay/carPaths/3/cruiseSpeed", 0,
                 "gameplay.carPaths[3]: cruiseSpeed: must be above 0"},
        BadEntry{"NoDriverHands", "/gameplay/drivers", nlohmann::json::object(), "gameplay.drivers.leftHand: missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every place where the player or a mission stands: the mission poses and
// trigger volumes, the people, the parked vehicles, the named places.
std::vector<std::pair<std::string, Vec3>> PlayerPlaces(const GamePlayContent& content) {
    std::vector<std::pair<std::string, Vec3>> places;
    // Works for every list whose entries have a name and an "at" pose. Vehicles and named places
    // are shaped differently and are added by their own loops.
    auto spots = [&](const auto& list) {
        for (const auto& spot : list) places.emplace_back(spot.name, spot.at.position);
    };
    for (const auto& mission : content.missions) {
        // All five poses go in under the mission's name, so a failure names the mission but not
        // which of its poses is too close.
        for (const auto* pose : {&mission.startPos, &mission.midPos, &mission.endPos, &mission.tpsStartPos,
                                 &mission.tpsMidPos})
            places.emplace_back(mission.name, pose->position);
        spots(mission.triggers);
        spots(mission.enemies);
        spots(mission.pedestrians);
    }
    for (const auto& vehicle : content.vehicles) places.emplace_back(vehicle.name, vehicle.parking.position);
    // Here the name is the key of the entry, not a field of the place.
    for (const auto& [name, place] : content.places) places.emplace_back(name, place.position);
    spots(content.carsGroup);
    spots(content.sparePedestrians);
    spots(content.spareTriggers);
    return places;
}

TEST(CityTrafficRoutes, KeepClearOfEveryPlaceThePlayerOrAMissionStands) {
    GamePlayContent content = GamePlayContent::Load();
    // Stops the test when paths are missing, since the loops below would otherwise pass with too
    // little to check.
    ASSERT_GE(content.traffic.paths.size(), 4u);
    for (const auto& path : content.traffic.paths) {
        size_t n = path.waypoints.size();
        // A looping path has one more segment, from its last waypoint back to the first. With 4
        // waypoints a loop checks segments 0 to 3, the last one from 3 to 0, and an open path
        // checks 0 to 2. The 1 is added to i and not taken from n because n is unsigned and would
        // wrap at zero.
        for (size_t i = 0; i + (path.loop ? 0 : 1) < n; ++i)
            for (const auto& [name, place] : PlayerPlaces(content))
                EXPECT_GE(GroundDistanceToSegment(place, path.waypoints[i], path.waypoints[(i + 1) % n]), kRouteClearance)
                    << path.name << " segment " << i << " passes " << name;
        // Obstacles may stand much nearer to a route than the player's places, but must keep more
        // than 3 m from its centre line so that traffic does not run along them.
        for (const auto& obstacle : content.traffic.obstacles)
            for (size_t i = 0; i < n; ++i)
                EXPECT_GT(GroundDistanceToSegment(obstacle.position, path.waypoints[i], path.waypoints[(i + 1) % n]), 3.0f)
                    << obstacle.name << " stands on " << path.name;
    }
}

class ShippedCity : public PlaySceneFixture {
protected:
    // Uses vehicle 0 and watches the opening to its end, so the checks start where the player
    // takes over. Device class 0 is the low memory phone, which runs no traffic.
    void OpenAndWatch(int mission, int deviceClass = 1) {
        Open(mission, 0, deviceClass);
        WatchOpening();
    }
};

TEST_F(ShippedCity, HasFourPathsWithTrafficAndTwoVehiclesToTakeOver) {
    OpenAndWatch(0);
    std::vector<CarPath*> paths = engine.ComponentsOf<CarPath>();
    ASSERT_GE(paths.size(), 4u);
    // Counts the cars on each path by their distances along it, and names the path that has too
    // few.
    for (CarPath* path : paths) EXPECT_GE(path->CarDistances().size(), 2u) << path->gameObject()->name;
    std::vector<Traffic*> takeable = engine.ComponentsOf<Traffic>();
    ASSERT_GE(takeable.size(), 2u);
    for (Traffic* traffic : takeable) {
        GameObject* vehicle = traffic->gameObject();
        EXPECT_TRUE(vehicle->activeInHierarchy());
        EXPECT_NE(traffic->rb, nullptr);
        // A vehicle to take over hangs below its path in the scene. The low memory test relies on
        // this when it counts such vehicles among a path's children.
        EXPECT_NE(vehicle->GetComponentInParent<CarPath>(), nullptr);
        auto* volume = vehicle->GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger);
        // The traffic vehicle and the car the player drives are separate objects. The checks down
        // to personExitPos make sure that all references to the drivable one lead to the same
        // object.
        GameObject* drivable = traffic->RccCar;
        ASSERT_NE(drivable, nullptr);
        EXPECT_NE(drivable->GetComponent<CarController>(), nullptr);
        EXPECT_NE(drivable->GetComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(traffic->playercar->gameObject(), drivable);
        EXPECT_EQ(traffic->rcc, drivable->GetComponent<CarController>());
        EXPECT_NE(traffic->playercar->personExitPos, nullptr);
        // Like every player vehicle's, its enter point is a trigger volume tagged "TrigerPoint".
        GameObject* enterPoint = traffic->playercar->carEnterCheckPoint;
        ASSERT_NE(enterPoint, nullptr);
        EXPECT_EQ(enterPoint->tag, "TrigerPoint");
        auto* enterVolume = enterPoint->GetComponent<BoxCollider>();
        ASSERT_NE(enterVolume, nullptr);
        EXPECT_TRUE(enterVolume->isTrigger);
        auto* hands = traffic->playercar->Driver->GetComponent<DriverIk>();
        ASSERT_NE(hands, nullptr);
        // Each hand needs a target of its own; with a shared one both hands would reach for the
        // same point.
        EXPECT_NE(hands->leftHandTarget.get(), hands->righhandtarget.get());
    }
}

TEST_F(ShippedCity, ObstaclesStandInEveryMission) {
    for (int mission = 0; mission < kMissions; ++mission) {
        OpenAndWatch(mission);
        std::vector<ObjectDestroyer*> obstacles = engine.ComponentsOf<ObjectDestroyer>();
        ASSERT_GE(obstacles.size(), 2u);
        // The flag adds 1 for each obstacle that is a traffic light, so at least one of a
        // mission's obstacles must be one.
        int lights = 0;
        for (ObjectDestroyer* obstacle : obstacles) {
            EXPECT_TRUE(obstacle->gameObject()->activeInHierarchy()) << mission;
            EXPECT_NE(obstacle->gameObject()->tag, "Player");
            EXPECT_EQ(obstacle->rb, obstacle->GetComponent<Rigidbody>());
            EXPECT_EQ(obstacle->boxCollider, obstacle->GetComponent<BoxCollider>());
            lights += obstacle->isTrafficLight;
        }
        EXPECT_GE(lights, 1);
        // Leaves the play scene, so that the next pass opens its mission from the menu and not on
        // top of this one.
        game.StartOn("MainMenu");
    }
}

// The parameter is the chosen vehicle, handed to Open as its second argument.
class SeatedFigures : public ShippedCity, public ::testing::WithParamInterface<int> {};

TEST_P(SeatedFigures, EveryDriverHoldsTheWheelAndTheShownPassengerTheHandle) {
    Open(0, GetParam(), 1);
    WatchOpening();
    // Goes through every player car, not just the chosen one, because each has its own driver
    // figure.
    for (GameObject* car : gm().Player) {
        GameObject* driver = car->GetComponent<PlayerCar>()->Driver;
        EXPECT_NE(driver->GetComponent<Animator>(), nullptr);
        EXPECT_NE(driver->GetComponent<DriverIk>(), nullptr);
    }
    IkManager* passenger = engine.ComponentsOf<IkManager>().front();
    EXPECT_TRUE(passenger->gameObject()->activeInHierarchy());
    // The passenger is posed by IkManager alone; DriverIk belongs to the figures at the wheel.
    EXPECT_EQ(passenger->gameObject()->GetComponent<DriverIk>(), nullptr);
    Animator* animator = passenger->animator;
    ASSERT_NE(animator, nullptr);
    // Runs one more frame before the hand goals are read and compared with the handle's position.
    Frames(1);
    Vec3 handle = passenger->rightLeftIk->transform.position();
    // The left hand's goal must lie within a tenth of a millimetre of the handle, and its full
    // weight means that the goal alone decides where the hand goes.
    EXPECT_LT((animator->ik(AvatarIKGoal::LeftHand).position - handle).Length(), 1e-4f);
    EXPECT_EQ(animator->ik(AvatarIKGoal::LeftHand).positionWeight, 1.0f);
    Animator* driver = car().Driver->GetComponent<Animator>();
    EXPECT_EQ(driver->ik(AvatarIKGoal::RightHand).positionWeight, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, SeatedFigures, ::testing::Values(0, 3, 5));

TEST_F(ShippedCity, ALowMemoryPhoneRunsNoTraffic) {
    OpenAndWatch(0, 0);
    // Switching off this one object takes all that hangs below it out of the running scene.
    EXPECT_FALSE(gm().Traffic->activeInHierarchy());
    // The paths never ran: none spawned traffic of its own.
    for (CarPath* path : engine.ComponentsOf<CarPath>()) {
        auto children = path->gameObject()->children();
        // Counts the vehicles to take over that the scene itself placed on the path. A path with
        // one of them must report exactly one distance; a second would be a car it had spawned.
        auto takeable = std::count_if(children.begin(), children.end(),
                                      [](GameObject* car) { return car->GetComponent<Traffic>() != nullptr; });
        EXPECT_EQ(path->CarDistances().size(), size_t(takeable)) << path->gameObject()->name;
    }
    for (Traffic* traffic : engine.ComponentsOf<Traffic>()) EXPECT_FALSE(traffic->gameObject()->activeInHierarchy());
}

class TrafficLeftAlone : public ShippedCity, public ::testing::WithParamInterface<int> {};

// A script that only waits sees no contact: no traffic car comes near the
// walking character or the vehicle it would drive.
TEST_P(TrafficLeftAlone, NeverComesNearThePlayer) {
    OpenAndWatch(GetParam());
    // Starts far above any distance in the city, so the first car measured replaces it.
    float nearest = 1e9f;
    for (int second = 0; second < 90; ++second) {
        RunFor(1);
        // The list is fetched anew each second, so cars that have joined or left the traffic in
        // the meantime are taken into account.
        for (TrafficMover* car : engine.ComponentsOf<TrafficMover>()) {
            if (!car->isActiveAndEnabled()) continue;
            Vec3 at = car->transform().position();
            // Both are measured, since the walking character and the vehicle may stand apart.
            for (GameObject* player : {gm().Brenko.get(), gm().currentPlayer.get()})
                nearest = std::min(nearest, (at - player->transform.position()).Length());
        }
    }
    EXPECT_GE(nearest, kNoContact);
}

INSTANTIATE_TEST_SUITE_P(Missions, TrafficLeftAlone, ::testing::Range(0, kMissions));

}  // namespace
}  // namespace brenko
