// The play scene's designer data and what the built scene carries for the
// game's components.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "mission/PlaySceneFixture.h"
#include "platform/engine/core/Animator.h"
#include "content/Content.h"
#include "scenes/GamePlaySceneParts.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/BoxCollider.h"
#include "support/EditedContent.h"
#include "support/Ground.h"
#include "scenes/GamePlayScene.h"
#include "scenes/Scenes.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// Write puts one value into gameplay.json and LoadError then runs the whole load, so a test has to
// make its edits before it asks for the error. The parameterised suites below derive from this
// class and share both helpers.
class GamePlayContentTest : public EditedContentTest {
protected:
    // The pointer is a JSON pointer with indexes from 0. "/gameplay/missions/1/openingSeconds" is
    // the same entry that the error messages spell as gameplay.missions[1].
    void Write(const std::string& pointer, const nlohmann::json& value) { Edit("gameplay.json", pointer, value); }
    // The loaded content is dropped, since only the message of the failed load matters here. The
    // same load also fills the buildings from map.json, which is why the building tests can use
    // this helper for their file too.
    std::string LoadError() { return ErrorOf([] { GamePlayContent::Load(); }); }
};

// The sizes are exact, so adding a mission or a vehicle means changing this test. The error rows
// below lean on them as well: five missions give the role range of 0 to 4, and six vehicles give
// the last index 5.
TEST_F(GamePlayContentTest, ShippedDataHasTheListsScriptsRelyOn) {
    GamePlayContent content = GamePlayContent::Load();
    EXPECT_EQ(content.missions.size(), 5u);
    EXPECT_EQ(content.vehicles.size(), 6u);
    // Each vehicle drives by the garage's card of it.
    EXPECT_EQ(content.vehicles[0].topSpeed, 160);
    // Two vehicles with different top speeds are read, 160 at index 0 and 230 at index 4, so a
    // load that gave every vehicle the same card could not pass.
    EXPECT_EQ(content.vehicles[0].grip, 3);
    EXPECT_EQ(content.vehicles[4].topSpeed, 230);
    EXPECT_EQ(content.partOptions, 4);
    EXPECT_EQ(content.puzzleAnswers.size(), 4u);
}

// "Complete" is a mission's second way out, off the route its stages lead
// along (start, middle, end): a player who follows the route meets the
// mission's fights instead of its unpaid end.
TEST_F(GamePlayContentTest, ACompleteVolumeLiesOffTheRouteTheStagesLeadAlong) {
    // The distance is in metres and is measured to the centre of the volume. The trigger's own
    // size is not subtracted, so a wide trigger reaches closer to the route than this number says.
    constexpr float kOffTheRoute = 50;
    GamePlayContent content = GamePlayContent::Load();
    // Counts the volumes that were really measured, for the check after the loops.
    int volumes = 0;
    for (const auto& mission : content.missions)
        for (const auto& trigger : mission.triggers) {
            // The tag is compared exactly, so other triggers, which may well lie on the route, are
            // not held to the distance.
            if (trigger.tag != "Complete") continue;
            ++volumes;
            Vec3 at = trigger.at.position, start = mission.startPos.position, middle = mission.midPos.position;
            // The route is taken as two straight legs, and the nearer leg decides. On level ground
            // with a start at (0, 0), a middle at (100, 0) and an end at (200, 0), a volume at
            // (50, 60) is 60 from the first leg and about 78 from the second, so off is 60 and
            // passes. At (50, 40) it would be 40 and fail.
            float off = std::min(GroundDistanceToSegment(at, start, middle),
                                 GroundDistanceToSegment(at, middle, mission.endPos.position));
            // A failed expectation does not end the loops, so one run lists every volume that is
            // too close, each by its mission and trigger name.
            EXPECT_GE(off, kOffTheRoute) << mission.name << " " << trigger.name;
        }
    // Without a single "Complete" trigger in the data the loops would check nothing and the test
    // would pass. This makes that case fail.
    EXPECT_GE(volumes, 1);
}

// Each parameter is one bad entry: a test name, the pointer to edit, the value to put there and
// the text the error must hold. It is a class of its own because a TEST_P suite cannot share its
// fixture with the plain TEST_F tests above.
class GamePlayContentErrorTest : public GamePlayContentTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(GamePlayContentErrorTest, NamesTheFileAndTheEntry) {
    // Only this one value differs from the data the fixture starts with, so the error can be
    // traced to it.
    Write(GetParam().pointer, GetParam().value);
    // Both expectations read the same message, so the file and the entry have to be named
    // together. They look for substrings, which lets a row give only the beginning of a long
    // message, as HugeWheels does by stopping before the allowed range.
    std::string error = LoadError();
    EXPECT_THAT(error, HasSubstr("gameplay.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// A row's name becomes part of the test's name, so it must be unique and made of letters and
// digits. A nullptr value is written as JSON null, which tests a wrong type and not a missing key.
// Several values are picked to reach one check and not another: 3.4e38 still fits a float and so
// meets the bound in metres, while 1e300 fails as a float first. 4294967296 is 2 to the power 32,
// which would turn into 0 if cut to 32 bits. The 1,001 zeros are no valid blocks, yet the length
// must be reported first.
INSTANTIATE_TEST_SUITE_P(
    Entries, GamePlayContentErrorTest,
    ::testing::Values(
        BadEntry{"LongOpening", "/gameplay/missions/1/openingSeconds", 31,
                 "gameplay.missions[1]: openingSeconds: must be above 0 and at most 30 seconds"},
        BadEntry{"MisspeltTag", "/gameplay/missions/0/triggers/2/tag", "Midpiont",
                 "gameplay.missions[0].triggers[2]: tag: \"Midpiont\" is no tag the game reacts to"},
        BadEntry{"PlaceMissing", "/gameplay/places", nlohmann::json::object(), "gameplay.places.TpsPalyer: missing"},
        BadEntry{"TooFewInstructions", "/gameplay/instructions", nlohmann::json::array({{{"text", "Go"}}}),
                 "gameplay: instructions: needs at least 6 popups"},
        BadEntry{"ParkNotInTheCity", "/gameplay/city/ballPark", "Zoo",
                 "gameplay.city: ballPark: \"Zoo\" is none of the blocks"},
        BadEntry{"NoVehicles", "/gameplay/vehicles", nlohmann::json::array(),
                 "gameplay: vehicles: needs one per vehicle of the garage (6), got 0"},
        BadEntry{"VehicleNotTheGarages", "/gameplay/vehicles/2/name", "Comet2",
                 "gameplay.vehicles[2]: name: \"Comet2\" is not the garage's vehicle 2, \"Comet\""},
        BadEntry{"PoseWithoutHeading", "/gameplay/missions/3/startPos", {{"x", 1}, {"y", 0}, {"z", 2}},
                 "gameplay.missions[3].startPos.yaw: missing"},
        BadEntry{"UnknownDeathHandler", "/gameplay/missions/4/enemies/2/onDeath", "ondead54",
                 "gameplay.missions[4].enemies[2]: onDeath: \"ondead54\" is no death handler of the game"},
        BadEntry{"EnemyWithoutHandler", "/gameplay/missions/0/enemies/0/onDeath", nullptr,
                 "gameplay.missions[0].enemies[0].onDeath: expected a string"},
        BadEntry{"EmptyRoute", "/gameplay/missions/0/pedestrians/0/route", nlohmann::json::array(),
                 "gameplay.missions[0].pedestrians[0]: route: needs at least one point"},
        // Counts past their limits would allocate without bound.
        BadEntry{"HugeBalls", "/gameplay/city/balls", 2000000000,
                 "gameplay.city.balls: 2000000000 is out of range: expected a whole number from 1 to 1,000"},
        BadEntry{"HugeWheels", "/gameplay/wheels", 100000000, "gameplay.wheels: 100000000 is out of range"},
        BadEntry{"HugePartOptions", "/gameplay/partOptions", 2000000000, "gameplay.partOptions: 2000000000 is out of range"},
        BadEntry{"HugeMaxCars", "/gameplay/carPaths/0/maxCars", 4294967296LL,
                 "gameplay.carPaths[0].maxCars: 4294967296 is out of range: expected a whole number from 1 to 1,000"},
        BadEntry{"TooManyBlocks", "/gameplay/city/blocks", nlohmann::json(std::vector<int>(1001, 0)),
                 "gameplay.city.blocks: holds 1,001 items; at most 1,000 are allowed"},
        BadEntry{"TwoBlocksOfOneName", "/gameplay/city/blocks/1/name", "HarbourDistrict",
                 "gameplay.city.blocks[1].name: \"HarbourDistrict\" is also the name of gameplay.city.blocks[0]"},
        BadEntry{"TwoVehiclesOfOneName", "/gameplay/vehicles/5/name", "Sparrow",
                 "gameplay.vehicles[5]: name: \"Sparrow\" is not the garage's vehicle 5, \"Atlas\""},
        BadEntry{"RoleOfNoMission", "/gameplay/missionRoles/puzzle", 5,
                 "gameplay.missionRoles.puzzle: 5 is out of range: expected a whole number from 0 to 4"},
        BadEntry{"RoleNotANumber", "/gameplay/missionRoles/siege", nullptr,
                 "gameplay.missionRoles.siege: expected a whole number from 0 to 4"},
        BadEntry{"MisspeltMissionKey", "/gameplay/missions/2/endSecconds", 3,
                 "gameplay.missions[2].endSecconds: unknown key \"endSecconds\" (the known keys nearest to it: "
                 "endSeconds, "},
        BadEntry{"NegativeEnemyDamage", "/gameplay/fights/enemyKinds/0/damage", -5,
                 "gameplay.fights.enemyKinds[0]: damage: must not be negative"},
        BadEntry{"ZeroWeaponRange", "/gameplay/fights/brenko/weapon/range", 0,
                 "gameplay.fights.brenko.weapon: range: must be above 0"},
        BadEntry{"NegativeCooldown", "/gameplay/fights/enemyKinds/1/cooldown", -1,
                 "gameplay.fights.enemyKinds[1]: cooldown: must not be negative"},
        BadEntry{"AttackBeyondSight", "/gameplay/fights/enemyKinds/2/attackRange", 100,
                 "gameplay.fights.enemyKinds[2]: attackRange: must be at most sightRange"},
        BadEntry{"MoreThanCertain", "/gameplay/fights/enemyKinds/3/accuracy", 1.5,
                 "gameplay.fights.enemyKinds[3]: accuracy: must be at most 1"},
        BadEntry{"UnknownKind", "/gameplay/missions/3/enemies/4/kind", "ninja",
                 "gameplay.missions[3].enemies[4]: kind: \"ninja\" is none of the fights' enemyKinds"},
        BadEntry{"UnknownStage", "/gameplay/missions/4/enemies/5/stage", "later",
                 "gameplay.missions[4].enemies[5]: stage: \"later\" is none of \"first\", \"midpoint\", \"middle\""},
        BadEntry{"NamedWithoutKind", "/gameplay/fights/named/Tormel", "giant",
                 "gameplay.fights.named: Tormel: \"giant\" is none of the fights' enemyKinds"},
        BadEntry{"FlatTrigger", "/gameplay/missions/0/triggers/1/size", {{"x", 6}, {"y", 0}, {"z", 6}},
                 "gameplay.missions[0].triggers[1].size: every side must be above 0"},
        BadEntry{"PoseBeyondAnyFloat", "/gameplay/missions/2/startPos/x", 1e300,
                 "gameplay.missions[2].startPos.x: expected a number within a float's range"},
        // Every fight number has an upper bound as well.
        BadEntry{"EnemyFasterThanAnyFight", "/gameplay/fights/enemyKinds/0/speed", 1e5,
                 "gameplay.fights.enemyKinds[0]: speed: must be at most 15"},
        BadEntry{"EnemyHealthPastAnyFight", "/gameplay/fights/enemyKinds/1/health", 1e9,
                 "gameplay.fights.enemyKinds[1]: health: must be at most 100000"},
        BadEntry{"SightPastTheCity", "/gameplay/fights/enemyKinds/2/sightRange", 5000,
                 "gameplay.fights.enemyKinds[2]: sightRange: must be at most 200"},
        BadEntry{"CooldownOfAnHour", "/gameplay/fights/brenko/weapon/cooldown", 3600,
                 "gameplay.fights.brenko.weapon: cooldown: must be at most 60"},
        BadEntry{"BrenkoHealthPastAnyFight", "/gameplay/fights/brenko/health", 1e12,
                 "gameplay.fights.brenko: health: must be at most 100000"},
        // Places stay within the world's bound.
        BadEntry{"PosePastTheWorld", "/gameplay/missions/2/startPos/x", 3.4e38,
                 "gameplay.missions[2].startPos.x: expected metres from -1,000,000 to 1,000,000"},
        BadEntry{"RoutePastTheWorld", "/gameplay/missions/0/pedestrians/0/route/0/z", -2e6,
                 "gameplay.missions[0].pedestrians[0].route[0].z: expected metres from -1,000,000"},
        // Colliders and the physics: sizes, surfaces and the step within the engine's ranges.
        BadEntry{"TriggerOfNoWidth", "/gameplay/missions/1/triggers/0/size/x", 0,
                 "gameplay.missions[1].triggers[0].size: every side must be above 0"},
        BadEntry{"TriggerPastAnyCity", "/gameplay/missions/1/triggers/0/size/z", 5000,
                 "gameplay.missions[1].triggers[0].size: every side must be at most 1000 m"},
        BadEntry{"SizeNotANumber", "/gameplay/missions/1/triggers/0/size/y", "NaN",
                 "gameplay.missions[1].triggers[0].size.y: expected a number"},
        BadEntry{"SubstepTooShort", "/gameplay/physics/substep", 0.0001,
                 "gameplay.physics: substep: must be from 1/1000 to 1/30 of a second, got 0.0001"},
        BadEntry{"SubstepTooLong", "/gameplay/physics/substep", 0.05,
                 "gameplay.physics: substep: must be from 1/1000 to 1/30 of a second, got 0.05"},
        BadEntry{"NegativeFriction", "/gameplay/physics/ground/friction", -0.1,
                 "gameplay.physics.ground: friction: must be at least 0, got -0.1"},
        BadEntry{"FrictionPastAnySurface", "/gameplay/physics/ball/friction", 50,
                 "gameplay.physics.ball: friction: must be at most 10, got 50"},
        BadEntry{"BounceGivingMoreBack", "/gameplay/physics/ball/bounciness", 1.5,
                 "gameplay.physics.ball: bounciness: must be at most 1, got 1.5"},
        BadEntry{"RollingFrictionPastOne", "/gameplay/physics/ball/rollingFriction", 2,
                 "gameplay.physics.ball: rollingFriction: must be at most 1, got 2"},
        BadEntry{"BallOfNoSize", "/gameplay/physics/ball/radius", 0,
                 "gameplay.physics.ball: radius: must be above 0, got 0"},
        BadEntry{"HugeBall", "/gameplay/physics/ball/radius", 1e7,
                 "gameplay.physics.ball: radius: must be at most 100, got 1e+07"},
        BadEntry{"WeightlessBall", "/gameplay/physics/ball/mass", -1,
                 "gameplay.physics.ball: mass: must be above 0, got -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A scene whose builder left a reference the game needs unset fails at
// load, naming it, instead of stopping a handler later.
TEST_F(PlaySceneFixture, ABuiltSceneWithAnUnsetReferenceFailsItsCheck) {
    // The scene has to be open before gm() is used, because the references under test belong to
    // the scene's game manager.
    Open();
    // The untouched scene must pass first. Otherwise the failure below could come from some other
    // reference and not from the one cleared next.
    EXPECT_NO_THROW(CheckBuiltScene(engine, "GamePlay"));
    gm().MidPoint2 = nullptr;
    // The message is checked in the handler, and only a ContentError gets there. An exception of
    // an unrelated type leaves the test and fails it.
    try {
        CheckBuiltScene(engine, "GamePlay");
        // Reached only if the check let the scene through. FAIL returns from the test and does not
        // throw, so the handler below cannot swallow it.
        FAIL() << "passed";
    } catch (const ContentError& e) {
        // The text has to lead to the field: the scene, the component's type, the object that
        // carries it and the field's name.
        EXPECT_THAT(e.what(), HasSubstr("the GamePlay scene built from content leaves references the game needs "
                                        "unset: GameManager on \"GameManager\": MidPoint2"));
    }
}

// Kept apart from the suite above because these rows edit a different file and expect that file's
// name in the message.
class CityBuildingsErrorTest : public GamePlayContentTest, public ::testing::WithParamInterface<BadEntry> {};

// A building is a solid box: it needs a size, a place, and the ground it
// stands on free of everything the play data puts there.
TEST_P(CityBuildingsErrorTest, NamesTheFileAndTheEntry) {
    // Edit is called directly since Write is tied to gameplay.json.
    Edit("map.json", GetParam().pointer, GetParam().value);
    std::string error = LoadError();
    // The blame must fall on map.json even where a building clashes with a place from
    // gameplay.json, as the building is what was moved.
    EXPECT_THAT(error, HasSubstr("map.json: "));
    EXPECT_THAT(error, HasSubstr(GetParam().message));
}

// The first two rows move a building onto something the play data places: x 0, z 0 is the start of
// mission 0, and x -18, z -18 is where the Bison is parked. Moving either of those in
// gameplay.json means moving the building here too. The remaining rows break a size, a coordinate
// or the list itself, for example a z of 1.5e6 against the bound of 1,000,000 m.
INSTANTIATE_TEST_SUITE_P(
    Entries, CityBuildingsErrorTest,
    ::testing::Values(
        BadEntry{"OnAMissionStart", "/map/buildings/0/at", {{"x", 0}, {"z", 0}},
                 "map.buildings[0]: \"HarbourDistrictBuilding0\" stands on gameplay.missions[0].startPos"},
        BadEntry{"OnAParkedCar", "/map/buildings/2/at", {{"x", -18}, {"z", -18}},
                 "stands on gameplay.vehicles Bison's parking"},
        BadEntry{"NoDepth", "/map/buildings/3/size/z", -2, "map.buildings[3].size: every side must be above 0"},
        BadEntry{"TallerThanAnyCity", "/map/buildings/3/size/y", 1e5,
                 "map.buildings[3].size: every side must be at most 1000 m"},
        BadEntry{"NowhereOnTheMap", "/map/buildings/1/at/x", 1e300, "map.buildings[1].at.x: expected a number within a float's range"},
        BadEntry{"PastTheWorld", "/map/buildings/1/at/z", 1.5e6, "map.buildings[1].at.z: expected metres from -1,000,000"},
        BadEntry{"NoList", "/map/buildings", nullptr, "map.buildings: expected a list"}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped city has buildings and none of them stands where the play
// data puts anything (the load checks it).
TEST_F(GamePlayContentTest, ShippedCityHasBuildings) {
    // A lower bound, so buildings can be added freely; 21 is the smallest number that passes. A
    // building in the way makes Load throw, which fails this test as well.
    EXPECT_GT(GamePlayContent::Load().buildings.size(), 20u);
}

// The tags, the animator parameters and the layer that the trigger
// handlers test are all carried by the built scene.
TEST_F(PlaySceneFixture, CarriesEveryTagParameterAndLayerTheTriggersTest) {
    Open();
    // Sets, because many objects may share a tag and the test only asks whether it occurs at all.
    std::set<std::string> tags, parameters;
    for (GameObject* o : engine.objects()) tags.insert(o->tag);
    // Each animator is asked for both names. The two parameters may sit on different animators,
    // since one carrier is enough for each.
    for (Component* c : engine.components())
        if (auto* animator = dynamic_cast<Animator*>(c))
            for (const char* name : {"Gate", "Population"})
                if (animator->HasBool(name)) parameters.insert(name);
    // Tags are matched letter for letter, so the spelling here has to stay the one the built scene
    // uses. Changing a tag on one side alone fails the test.
    for (const char* tag : {"gate", "CarTalk", "PeopleHit", "Cars", "Complete", "Fail", "Midpoint", "Mid3Spare",
                            "EndAniamtion", "TrigerPoint", "Mid2", "Player"})
        EXPECT_TRUE(tags.count(tag)) << tag;
    // Only these two names were ever asked for, so equality means that both were found.
    EXPECT_EQ(parameters, (std::set<std::string>{"Gate", "Population"}));
    EXPECT_EQ(gm().Brenko->layer, engine.NameToLayer("Character"));
    // Guards the comparison above, which could also hold if both sides were the same negative
    // value for an unknown layer.
    EXPECT_GE(engine.NameToLayer("Character"), 0);
}

// The city's buildings are static solid boxes: a car driven at one stops at
// its wall.
TEST_F(PlaySceneFixture, TheCarStopsAtABuildingsWall) {
    Open();
    // The car is driven below, and the opening keeps currentPlayer switched off, so the opening
    // has to be over first.
    WatchOpening();
    std::vector<GameObject*> buildings;
    for (GameObject* o : engine.objects())
        if (o->tag == "Building") buildings.push_back(o);
    // An empty list would make the loop check nothing and leave front() below without an element,
    // so the test ends here in that case.
    ASSERT_FALSE(buildings.empty());
    for (GameObject* b : buildings) {
        auto* box = b->GetComponent<BoxCollider>();
        // Stops the test at once because the next lines read through the pointer. The expectations
        // after it let the loop go on to the other buildings.
        ASSERT_NE(box, nullptr) << b->name;
        // A trigger reports an overlap but does not hold anything back, so a wall must not be one.
        EXPECT_FALSE(box->isTrigger) << b->name;
        EXPECT_TRUE(box->isActiveAndEnabled()) << b->name;
        // A collider with no Rigidbody on its object or above it is static, so the car cannot push
        // the building away.
        EXPECT_EQ(b->GetComponentInParent<Rigidbody>(), nullptr) << b->name;
    }
    GameObject& wall = *buildings.front();
    // This is the building's centre. The wall the car meets lies at face.x - half.
    Vec3 face = wall.transform.position();
    // The car comes along the x axis, so the width in x counts. Using the size directly holds for
    // a building that is neither turned nor scaled.
    float half = wall.GetComponent<BoxCollider>()->size.x / 2;
    GameObject& car = *gm().currentPlayer;
    // The car's centre starts 10 m in front of the wall. The yaw of 90 degrees turns its nose from
    // +z to +x, towards the building, so its length lies along x.
    car.transform.SetPose({face - Vec3{half + 10, 0, 0}, Quat::Euler({0, 90, 0})});
    auto& body = *car.GetComponent<Rigidbody>();
    // With drag the body would lose part of the speed that is set before each frame.
    body.drag = 0;
    // The speed is set again before each frame, so the car keeps pressing on the wall. It can then
    // only come to rest because the wall holds it, not because it ran out of speed.
    for (int i = 0; i < 120; ++i) {
        body.velocity = {15, 0, 0};
        Frames(1);
    }
    // The nose should touch the wall, which puts the centre half a car length before it. With a
    // building at x 100 that is 20 wide and a car 4 long, the car starts at 80 and must end at 100
    // - 10 - 2 = 88, give or take 0.05.
    EXPECT_NEAR(car.transform.position().x, face.x - half - kCarSize.z / 2, 0.05f);
}

}  // namespace
}  // namespace brenko
