// The city population kit: routes, spawning, and traffic moving in game time.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/WaypointMover.h"
#include "platform/kits/WheelAnimation.h"

namespace brenko {
namespace {

// One simulated frame in seconds, so 60 calls of Frame make one second of game time; the frame
// counts and distances below are worked out from that.
constexpr double kFrame = 1.0 / 60;
// Passed as the second argument of Drive, the clear metres ahead, when nothing stands in the lane.
constexpr float kClearLane = std::numeric_limits<float>::infinity();

// A 100 m by 50 m block, driven anticlockwise seen from above.
const std::vector<Vec3> kBlock = {{0, 0, 0}, {100, 0, 0}, {100, 0, 50}, {0, 0, 50}};

// Gives each test its own engine, so no traffic, settings or random state carries over. Tests
// build a road with Path, change it further if they need to, then run frames; the first frame
// spawns the cars as children of the road's object.
class CityPopulationTest : public ::testing::Test {
protected:
    // With the defaults, 0.01 cars per metre over 300 m makes three cars. Many tests pass a
    // density of 0 and a maximum of 1 and then take the first child, so they rely on a started
    // path having one car even at zero density.
    CarPath& Path(std::vector<Vec3> waypoints = kBlock, float density = 0.01f, int maxCars = 6) {
        GameObject* templates = engine.CreateObject("Templates");
        // The parent is inactive, so the model under it takes no part in the scene itself and
        // serves only as the pattern for the cars.
        templates->SetActive(false);
        GameObject* model = engine.CreateObject("Sedan", templates);
        model->AddComponent<PathFollower>();
        model->AddComponent<TrafficDriver>();
        model->AddComponent<TrafficMover>();
        // The component is added before its fields are set, which works because cars are spawned
        // in the first frame, not here. For the same reason a test can still change spacing,
        // viewers or the template after Path returns.
        auto& path = engine.CreateObject("Road")->AddComponent<CarPath>();
        // The parameter is the function's own copy, so moving from it leaves kBlock intact for the
        // next test.
        path.waypoints = std::move(waypoints);
        path.spawnDensity = density;
        path.maxCars = maxCars;
        path.cruiseSpeed = 10;
        path.carTemplates = {model};
        return path;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(kFrame);
    }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }

    Engine engine{std::make_unique<MemorySettings>()};
};

struct RouteCase {
    // Metres along the route from its first waypoint. Values outside 0 to 300 are valid on a loop:
    // 340 means 40 and -10 means 290.
    float distance;
    Vec3 position;
    // Degrees about the vertical axis: 0 faces +z, 90 faces +x, 180 faces -z and 270 faces -x.
    float yaw;
};

class RoutePoses : public CityPopulationTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RoutePoses, LieOnTheRouteFacingAlongIt) {
    CarPath& path = Path();
    // The closing leg back to the first waypoint counts: 100 + 50 + 100 + 50. The expected
    // positions in the table depend on this length, so the test ends here if it is different.
    ASSERT_FLOAT_EQ(path.Length(), 300);
    Pose pose = path.PoseAt(GetParam().distance);
    EXPECT_LT(Distance(pose.position, GetParam().position), 1e-3f);
    EXPECT_LT(Quat::Angle(pose.rotation, Quat::Euler({0, GetParam().yaw, 0})), 0.01f);
    // Whatever the heading, a car's forward is the way to the next waypoint.
    Vec3 ahead = path.PoseAt(GetParam().distance + 1).position - pose.position;
    // The point one metre further on minus this one is itself a unit vector, so it can be compared
    // with the forward axis directly. This needs both points on the same side of the block; a case
    // less than a metre before a corner would fail.
    Vec3 forward = pose.rotation.Rotate({0, 0, 1});
    EXPECT_LT(Distance(ahead, forward), 1e-3f);
}

// For 175, the first two sides use up 150 m, and the other 25 m run back along the third side from
// x = 100 to x = 75 at z = 50, facing -x.
INSTANTIATE_TEST_SUITE_P(Kit, RoutePoses,
                         ::testing::Values(RouteCase{0, {0, 0, 0}, 90}, RouteCase{40, {40, 0, 0}, 90},
                                           RouteCase{120, {100, 0, 20}, 0}, RouteCase{175, {75, 0, 50}, 270},
                                           RouteCase{290, {0, 0, 10}, 180}, RouteCase{340, {40, 0, 0}, 90},
                                           RouteCase{-10, {0, 0, 10}, 180}));

TEST_F(CityPopulationTest, AnOpenRouteEndsAtItsLastWaypoint) {
    CarPath& path = Path({{0, 0, 0}, {0, 0, 30}});
    // Without the loop, a distance past the end is held at the end: 45 on this 30 m route gives
    // the last waypoint, not the point at 15.
    path.loop = false;
    EXPECT_FLOAT_EQ(path.Length(), 30);
    EXPECT_LT(Distance(path.PoseAt(45).position, {0, 0, 30}), 1e-4f);
}

TEST_F(CityPopulationTest, StartingSpawnsTrafficByDensitySpacedAlongTheRoute) {
    CarPath& path = Path(kBlock, 0.02f);  // 300 m: 6 cars
    path.spacing = 20;
    Frames(1);
    std::vector<float> cars = path.CarDistances();
    ASSERT_EQ(cars.size(), 6u);
    for (size_t i = 0; i < cars.size(); ++i)
        for (size_t j = i + 1; j < cars.size(); ++j) {
            // On a loop two cars are apart by the shorter way round. Cars at 5 and 295 differ by
            // 290 but stand only 10 m from each other, which the smaller of 290 and 300 - 290
            // shows.
            float gap = std::fabs(cars[i] - cars[j]);
            EXPECT_GE(std::min(gap, 300 - gap), 20.0f) << "cars " << i << " and " << j;
        }
    // The road's children are its cars. Each must already stand at the pose its follower's
    // distance names, and have taken its cruise speed from the path.
    for (GameObject* car : path.gameObject()->children()) {
        float along = car->GetComponent<PathFollower>()->distance;
        EXPECT_LT(Distance(car->transform.position(), path.PoseAt(along).position), 1e-3f);
        EXPECT_FLOAT_EQ(car->GetComponent<TrafficDriver>()->cruiseSpeed, 10);
    }
}

TEST_F(CityPopulationTest, ASpawnNeverGrowsTrafficPastItsMostCars) {
    // The density alone asks for 0.02 * 300 = 6 cars, so it is the maximum that holds the number
    // at 4, both at the start and on a further Spawn.
    CarPath& path = Path(kBlock, 0.02f, 4);
    Frames(1);
    EXPECT_EQ(path.CarDistances().size(), 4u);
    path.Spawn();
    EXPECT_EQ(path.CarDistances().size(), 4u);
}

TEST_F(CityPopulationTest, AReplacementThinsTheDensityAndAddsAtLeastOneCar) {
    CarPath& path = Path(kBlock, 0.02f, 6);
    Frames(1);
    GameObject* taken = path.gameObject()->children().front();
    // Losing its follower is enough to take a car out of the path's count, though its object
    // stays. The frame that follows lets the removal take effect before the cars are counted.
    engine.Destroy(taken->GetComponent<PathFollower>());
    Frames(1);
    ASSERT_EQ(path.CarDistances().size(), 5u);
    path.SpawnReplacementCar();
    // The density halves from 0.02 to 0.01, which asks for only 3 cars on 300 m. Five are already
    // there, so the sixth comes from the rule that a replacement adds at least one.
    EXPECT_FLOAT_EQ(path.spawnDensity, 0.01f);
    EXPECT_EQ(path.CarDistances().size(), 6u);
}

TEST_F(CityPopulationTest, OneSeedGivesOneCity) {
    auto spawnWith = [](uint64_t seed) {
        // Each call has an engine of its own, seeded before the first frame, because that frame
        // spawns the cars and draws the random numbers.
        Engine e{std::make_unique<MemorySettings>()};
        e.random.Seed(seed);
        GameObject* model = e.CreateObject("Sedan");
        model->SetActive(false);
        model->AddComponent<PathFollower>();
        auto& path = e.CreateObject("Road")->AddComponent<CarPath>();
        path.waypoints = kBlock;
        path.spawnDensity = 0.02f;
        path.carTemplates = {model};
        e.Frame(kFrame);
        return path.CarDistances();
    };
    EXPECT_EQ(spawnWith(7), spawnWith(7));
    EXPECT_NE(spawnWith(7), spawnWith(8));
}

TEST_F(CityPopulationTest, TrafficMovesInGameTimeAndStandsStillWhileTimeIsStopped) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    auto& driver = *car->GetComponent<TrafficDriver>();
    driver.acceleration = 1000;  // at cruise speed from the first frame
    float start = car->GetComponent<PathFollower>()->distance;
    Frames(60);
    // Wrap keeps the difference right when the car passes the start of the loop: from 295 to 5 is
    // -290, which wraps to 10.
    float driven = path.Wrap(car->GetComponent<PathFollower>()->distance - start);
    // Sixty frames at 10 m/s are 10 m; the tolerance is a little more than the 0.17 m driven in
    // one frame.
    EXPECT_NEAR(driven, 10, 0.2f);
    EXPECT_LT(Distance(car->transform.position(), path.PoseAt(start + driven).position), 1e-3f);
    engine.time.timeScale = 0;
    Vec3 stopped = car->transform.position();
    Frames(60);
    EXPECT_EQ(car->transform.position(), stopped);
}

// A car of the traffic that something shoves (the physics step moving its
// body off where the mover put it) stays shoved, drives on beside its lane
// and steers back into it within a few seconds; a kinematic one is put back
// at once.
TEST_F(CityPopulationTest, AShovedCarDrivesOnBesideItsLaneAndSteersBack) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    // Added to the template before the first frame, so the spawned car has a body too. Gravity is
    // off because the scene has no ground to hold it up.
    path.carTemplates[0]->AddComponent<Rigidbody>().useGravity = false;
    Frames(2);
    GameObject* car = path.gameObject()->children().front();
    auto& body = *car->GetComponent<Rigidbody>();
    auto& follower = *car->GetComponent<PathFollower>();
    // Measures from the car to the point its follower's distance names, so it is zero only when
    // the car is exactly where its progress along the route puts it.
    auto offRoute = [&] { return Distance(car->transform.position(), path.PoseAt(follower.distance).position); };
    ASSERT_LT(offRoute(), 1e-3f);
    car->transform.SetPosition(car->transform.position() + Vec3{0, 0, 2});
    Frames(1);
    // The 2 m shove survives the next frame nearly whole, is down to between 0.5 and 1.2 m a
    // second later, and is gone after ten more seconds.
    EXPECT_NEAR(offRoute(), 2, 0.05f);
    Frames(60);
    EXPECT_LT(offRoute(), 1.2f);
    EXPECT_GT(offRoute(), 0.5f);
    Frames(600);
    EXPECT_LT(offRoute(), 1e-3f);

    body.isKinematic = true;
    car->transform.SetPosition(car->transform.position() + Vec3{0, 0, 2});
    Frames(1);
    EXPECT_LT(offRoute(), 1e-3f);
}

TEST_F(CityPopulationTest, ADriverBrakesToAStopWhileItsBodyIsHeld) {
    GameObject* car = engine.CreateObject("Car");
    auto& body = car->AddComponent<Rigidbody>();
    auto& driver = car->AddComponent<TrafficDriver>();
    driver.cruiseSpeed = 8;
    driver.acceleration = 4;
    // Drive is called directly with steps of one second, so each call changes the speed by the
    // full acceleration of 4: from 0 to 4 to 8, where the cruise speed caps it. With the body held
    // it falls by the same steps and stops at 0 without going negative.
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 4);
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 8);
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 8);
    body.isKinematic = true;
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 4);
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 0);
    EXPECT_FLOAT_EQ(driver.Drive(1, kClearLane), 0);
}

// Round the whole block and past its start: each frame on the route, one
// segment after another.
// What may stand on a car's lane: the car stops short of a person, a car,
// an obstacle or a pedestrian, drives on once it is gone, and passes
// through a trigger volume that is no one's.
struct Standing {
    const char* name;
    Vec3 size;
    bool trigger;
    // Gives the object a WaypointMover, which is what makes a trigger collider count as someone to
    // stop for.
    bool pedestrian;
    bool kinematic;
    bool stops;
};

// Makes GoogleTest name the case in a failure message instead of dumping its bytes. It must stay
// in the namespace of Standing to be found.
void PrintTo(const Standing& s, std::ostream* os) { *os << s.name; }

class WayAhead : public CityPopulationTest, public ::testing::WithParamInterface<Standing> {};

TEST_P(WayAhead, ACarStopsShortOfWhatStandsInItsLaneAndDrivesOnOnceItIsGone) {
    const Standing& standing = GetParam();
    CarPath& path = Path(kBlock, 0.0f, 1);
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    auto& follower = *car->GetComponent<PathFollower>();
    auto& driver = *car->GetComponent<TrafficDriver>();
    float start = follower.distance;
    constexpr float kAhead = 40;
    GameObject* thing = engine.CreateObject(standing.name);
    // Puts the object in the middle of the lane, turned along it, so that its size.z is its length
    // in the car's direction. Wrap is needed when the car starts less than 40 m before the end of
    // the loop.
    thing->transform.SetPose(path.PoseAt(path.Wrap(start + kAhead)));
    auto& box = thing->AddComponent<BoxCollider>();
    box.size = standing.size;
    box.isTrigger = standing.trigger;
    if (standing.pedestrian) thing->AddComponent<WaypointMover>();  // no route: it stands
    auto& body = thing->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.isKinematic = standing.kinematic;
    // Ten seconds at up to 10 m/s are at most 100 m: enough to pass the 80 m asked of a car that
    // drives through, and less than one round, so the wrapped distance stays unambiguous.
    Frames(600);
    float driven = path.Wrap(follower.distance - start);
    if (!standing.stops) {
        EXPECT_GT(driven, 2 * kAhead) << "it drove on through";
        return;
    }
    // Subtracts half the object's length and takes the car's front as 2.25 m ahead of its
    // position. For the person this is 40 - 0.3 - 2.25 = 37.45 m, less the distance driven.
    float frontToThing = kAhead - standing.size.z / 2 - (driven + 2.25f);
    EXPECT_GE(frontToThing, driver.stopMetres - 0.5f);
    EXPECT_LE(frontToThing, driver.stopMetres + 2.5f);
    EXPECT_FLOAT_EQ(driver.speed, 0);

    thing->SetActive(false);
    Frames(180);
    EXPECT_GT(driver.speed, 0);
    EXPECT_GT(path.Wrap(follower.distance - start), driven + 5) << "the way clear, it drives on";
}

// The last two cases are both triggers and differ in the WaypointMover: the pedestrian stops the
// car, the bare volume, though far larger, does not.
INSTANTIATE_TEST_SUITE_P(Lane, WayAhead,
                         ::testing::Values(Standing{"Person", {0.6f, 1.8f, 0.6f}, false, false, false, true},
                                           Standing{"Car", {2, 1.5f, 4.5f}, false, false, false, true},
                                           Standing{"Obstacle", {0.6f, 2.5f, 0.6f}, false, false, true, true},
                                           Standing{"Pedestrian", {0.6f, 1.8f, 0.6f}, true, true, false, true},
                                           Standing{"TriggerVolume", {6, 4, 6}, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A pedestrian on its way across a car's lane steps back out of it as the
// car comes, so that the car passes without stopping, and walks on after.
TEST_F(CityPopulationTest, APedestrianStepsBackFromACarComingAtIt) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    auto& follower = *car->GetComponent<PathFollower>();
    auto& driver = *car->GetComponent<TrafficDriver>();
    driver.acceleration = 1000;  // at cruise speed from the first frame
    float start = follower.distance;
    Pose crossing = path.PoseAt(path.Wrap(start + 25));
    GameObject* walker = engine.CreateObject("Walker");
    walker->transform.SetPosition(crossing.position);
    walker->AddComponent<BoxCollider>().isTrigger = true;
    auto& mover = walker->AddComponent<WaypointMover>();
    GameObject* goal = engine.CreateObject("OverTheRoad");
    // The goal is half a metre to the right of the lane's middle. Walking there never takes the
    // walker more than 0.5 m from the crossing point, so a distance above 1.8 m can only come from
    // stepping aside.
    goal->transform.SetPosition(crossing.position + crossing.rotation.Rotate({1, 0, 0}) * 0.5f);
    mover.waypoints = {goal};
    float furthest = 0, slowest = driver.cruiseSpeed;
    // Checked frame by frame because both the step aside and any slowing are over by the end. Five
    // seconds allow about 50 m, well past the crossing at 25 m.
    for (int frame = 0; frame < 300; ++frame) {
        Frames(1);
        furthest = std::max(furthest, Distance(walker->transform.position(), crossing.position));
        slowest = std::min(slowest, driver.speed);
    }
    EXPECT_GT(furthest, 1.8f) << "it stepped out of the lane";
    EXPECT_GT(slowest, 0) << "the car never had to stop";
    EXPECT_GT(path.Wrap(follower.distance - start), 35) << "the car went past";
    EXPECT_LT(Distance(walker->transform.position(), goal->transform.position()), 0.1f) << "it walked on";
}

TEST_F(CityPopulationTest, ACarDrivesRoundTheLoopOnTheRoute) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    car->GetComponent<TrafficDriver>()->acceleration = 1000;
    auto& follower = *car->GetComponent<PathFollower>();
    float start = follower.distance;
    // 33 seconds at 10 m/s are 330 m, a full round and 30 m more, so the car passes all four
    // corners and the start of the loop wherever it was spawned.
    for (int frame = 0; frame < 33 * 60; ++frame) {
        Frames(1);
        // An ASSERT, so the test ends at the first frame off the route and prints its number
        // instead of failing again on each later one.
        ASSERT_LT(Distance(car->transform.position(), path.PoseAt(follower.distance).position), 1e-3f) << frame;
        ASSERT_LT(Quat::Angle(car->transform.rotation(), path.PoseAt(follower.distance).rotation), 0.01f) << frame;
    }
    EXPECT_NEAR(path.Wrap(follower.distance - start), 30, 0.5f);
}

// Half a metre on a 0.5 m wheel is one radian, shown to within half a step.
TEST_F(CityPopulationTest, WheelsRollByTheDistanceDrivenInFixedSteps) {
    GameObject* car = engine.CreateObject("Car");
    GameObject* wheel = engine.CreateObject("Wheel", car);
    auto& wheels = car->AddComponent<WheelAnimation>();
    wheels.wheels = {wheel};
    wheels.radius = 0.5f;
    wheels.Roll(0.5f);
    EXPECT_NEAR(wheels.spinDegrees, 57.2958f, 1e-3f);
    // The wheel is shown turned to the nearest fixed step while spinDegrees keeps the exact angle,
    // so the two may differ by up to half a step; the 0.01 allows for rounding.
    float halfStep = WheelAnimation::kStepDegrees / 2 + 0.01f;
    EXPECT_LE(Quat::Angle(wheel->transform.localRotation, Quat::Euler({57.2958f, 0, 0})), halfStep);
    wheels.Roll(-0.5f);
    EXPECT_NEAR(wheels.spinDegrees, 0, 1e-3f);
    EXPECT_LE(Quat::Angle(wheel->transform.localRotation, Quat{}), halfStep);
    wheels.Roll(-0.25f);
    // Rolling back 0.25 m is half a radian, 28.6479 degrees, and the negative angle is brought
    // round to 331.3521.
    EXPECT_NEAR(wheels.spinDegrees, 360 - 28.6479f, 1e-3f);
    wheels.Roll(10 * 3.14159265f);  // five turns and a bit
    // However far it rolls, the angle is folded back to at least 0 and below 360.
    EXPECT_GE(wheels.spinDegrees, 0);
    EXPECT_LT(wheels.spinDegrees, 360);
}

TEST_F(CityPopulationTest, ACarOnThePathRollsItsWheels) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    GameObject* model = path.carTemplates.front();
    // The template's list names the template's own wheel. The last check looks at the spawned
    // car's child, so the copy must roll its own wheel and not the template's.
    model->AddComponent<WheelAnimation>().wheels = {engine.CreateObject("Wheel", model)};
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    Frames(30);
    EXPECT_GT(car->GetComponent<WheelAnimation>()->spinDegrees, 0);
    EXPECT_FALSE(car->children().front()->transform.localRotation == Quat{});
}

// Traffic far from every shown viewer rests; near one, or with none shown,
// it drives every frame.
constexpr int kFarLookFrames = int(CarPath::kFarLookSeconds * 60);

struct ViewerCase {
    const char* name;
    Vec3 at;
    bool shown;
    bool rests;
};

class TrafficByViewer : public CityPopulationTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(TrafficByViewer, DrivesOnlyNearIt) {
    constexpr int kCars = 3;
    // The density asks for six cars and the maximum cuts that to kCars.
    CarPath& path = Path(kBlock, 0.02f, kCars);
    GameObject* viewer = engine.CreateObject("Viewer");
    viewer->transform.SetPosition(GetParam().at);
    viewer->SetActive(GetParam().shown);
    path.viewers = {viewer};
    Frames(1);
    std::vector<GameObject*> cars = path.gameObject()->children();
    ASSERT_EQ(cars.size(), size_t(kCars));
    Frames(CarPath::kNearFrames);  // until the path looks again
    std::vector<int> moves(cars.size(), 0);
    // Two whole look periods, so a resting path is also watched across its looks: the cars must
    // not creep forward even then.
    for (int frame = 0; frame < 2 * kFarLookFrames; ++frame) {
        std::vector<Vec3> before;
        for (GameObject* car : cars) before.push_back(car->transform.position());
        Frames(1);
        for (size_t i = 0; i < cars.size(); ++i) moves[i] += !(cars[i]->transform.position() == before[i]);
    }
    for (size_t i = 0; i < cars.size(); ++i) EXPECT_EQ(moves[i], GetParam().rests ? 0 : 2 * kFarLookFrames) << i;
}

// The far viewer is 900 m from the nearest corner of the block. The near one is 130 m from its
// closest side, so near reaches well beyond the road itself.
INSTANTIATE_TEST_SUITE_P(Kit, TrafficByViewer,
                         ::testing::Values(ViewerCase{"FarAndShown", {1000, 0, 0}, true, true},
                                           ViewerCase{"FarAndHidden", {1000, 0, 0}, false, false},
                                           ViewerCase{"Near", {50, 0, 180}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Within a look of a viewer coming near, the traffic is where it would have
// been had it driven all along, and drives every frame from there.
TEST_F(CityPopulationTest, RestingTrafficDrivesOnOnceAViewerComesNear) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    GameObject* viewer = engine.CreateObject("Viewer");
    viewer->transform.SetPosition({1000, 0, 0});
    path.viewers = {viewer};
    // The first frame spawns the car and the others carry the path to its next look, at which it
    // finds the viewer far away and lets the traffic rest.
    Frames(1 + CarPath::kNearFrames);
    GameObject* car = path.gameObject()->children().front();
    car->GetComponent<TrafficDriver>()->acceleration = 1000;
    auto& follower = *car->GetComponent<PathFollower>();
    float start = follower.distance;
    double startTime = engine.time.time;
    Frames(3 * kFarLookFrames);
    // Exact equality is meant: a resting car's distance is left alone and made up in one go later,
    // not advanced slowly.
    EXPECT_EQ(follower.distance, start);
    viewer->transform.SetPosition({50, 0, 25});
    Frames(kFarLookFrames + 1);
    float driven = path.Wrap(follower.distance - start);
    // The car must have made up the whole rest at 10 m/s. About four look periods pass, and the
    // wrapped distance is only right below 300 m, so this check needs kFarLookSeconds to stay
    // under about 7.5.
    EXPECT_NEAR(driven, float(engine.time.time - startTime) * 10, 0.5f);
    EXPECT_LT(Distance(car->transform.position(), path.PoseAt(follower.distance).position), 1e-3f);
    for (int frame = 0; frame < 10; ++frame) {
        Vec3 before = car->transform.position();
        Frames(1);
        EXPECT_FALSE(car->transform.position() == before) << frame;
    }
}

// A hidden path's traffic stands; shown again, it drives on.
TEST_F(CityPopulationTest, AHiddenPathDrivesOnWhenShownAgain) {
    CarPath& path = Path(kBlock, 0.0f, 1);
    Frames(1);
    GameObject* car = path.gameObject()->children().front();
    path.gameObject()->SetActive(false);
    Frames(10);
    path.gameObject()->SetActive(true);
    // Read after the hidden frames and before the next one, so only movement made since the path
    // was shown again counts.
    Vec3 before = car->transform.position();
    Frames(2);
    EXPECT_FALSE(car->transform.position() == before);
}

}  // namespace
}  // namespace brenko
