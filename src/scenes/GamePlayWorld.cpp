#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/kits/Health.h"
#include "platform/kits/WaypointMover.h"
#include "scenes/GamePlaySceneParts.h"
#include "world/BallControl.h"

namespace brenko {

namespace {

using Placement = GamePlayContent::Placement;
using Spot = GamePlayContent::Spot;
using FightStage = GamePlayContent::FightStage;

// The air and ground that slow a walker once knocked over, so that it comes
// to rest before it gets up.
constexpr float kPedestrianDrag = 2;

// The park's balls, scattered by the space key: loose bodies, resting on
// the ground side by side.
void AddBallPark(Engine& engine, GameObject* park, int balls, const PhysicsContent::Ball& look) {
    auto& control = park->AddComponent<BallControl>();
    for (int i = 0; i < balls; ++i) {
        Vec3 at{4 * look.radius * float(i), look.radius, 0};
        GameObject* ball = AddAt(engine, Numbered("Ball", size_t(i)), park, {at, {}});
        auto& sphere = ball->AddComponent<SphereCollider>();
        sphere.radius = look.radius;
        sphere.friction = look.surface.friction;
        sphere.bounciness = look.surface.bounciness;
        sphere.rollingFriction = look.surface.rollingFriction;
        auto& body = ball->AddComponent<Rigidbody>();
        body.mass = look.mass;
        control.balls.push_back(&body);
    }
}

// A pedestrian a car can knock over: a trigger volume that the car meets,
// an animator that plays the walk and the fall, a body that flies and, with
// a route, the mover that walks it.
GameObject* AddPedestrian(Engine& engine, GameObject* parent, const Spot& spot) {
    GameObject* walker = AddSpot(engine, parent, spot);
    walker->tag = "PeopleHit";
    auto& volume = walker->AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = {1, 2, 1};
    volume.center = {0, 1, 0};
    auto& animator = walker->AddComponent<Animator>();
    animator.AddBool("Population");
    animator.applyRootMotion = true;
    auto& body = walker->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.mass = kPersonMass;
    body.drag = kPedestrianDrag;
    if (spot.route.empty()) return walker;
    auto& mover = walker->AddComponent<WaypointMover>();
    GameObject* route = engine.CreateObject(spot.name + "Route", parent);
    mover.waypoints.push_back(AddAt(engine, "Waypoint0", route, spot.at));
    for (size_t i = 0; i < spot.route.size(); ++i)
        mover.waypoints.push_back(AddAt(engine, Numbered("Waypoint", i + 1), route, {spot.route[i], {}}));
    return walker;
}

// Gathers a crowd under one root, so that a single switch on the root shows or hides them all. The
// root comes back visible; both callers hide it.
GameObject* AddPeople(Engine& engine, const std::string& name, const std::vector<Spot>& spots) {
    GameObject* root = engine.CreateObject(name);
    for (const Spot& spot : spots) AddPedestrian(engine, root, spot);
    return root;
}

// Adds exactly one entry to each of the five pose lists on every call. Skipping a pose for some
// mission would shift the entries of all later missions, so each mission gets all five.
void BuildMissionPoses(const PlayParts& parts, GameObject* poses, size_t n, const GamePlayContent::Mission& mission) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    gm.StartPos.push_back(AddAt(engine, Numbered("Mission", n, "StartPos"), poses, mission.startPos));
    gm.MidPos.push_back(AddAt(engine, Numbered("Mission", n, "MidPos"), poses, mission.midPos));
    gm.EndPos.push_back(AddAt(engine, Numbered("Mission", n, "EndPos"), poses, mission.endPos));
    gm.TpsStartPos.push_back(AddAt(engine, Numbered("Mission", n, "TpsStartPos"), poses, mission.tpsStartPos));
    gm.TpsMidPos.push_back(AddAt(engine, Numbered("Mission", n, "TpsMidPos"), poses, mission.tpsMidPos));
}

// Each arrow stands where its stage leads from.
void BuildMissionArrows(const PlayParts& parts, GameObject* arrows, size_t n, const GamePlayContent::Mission& mission) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    auto arrow = [&](const std::string& name, const Placement& at) {
        return Hidden(AddAt(engine, Numbered("Mission", n, name), arrows, at));
    };
    gm.StartArrows.push_back(arrow("StartArrow", mission.startPos));
    // The end arrow and the third foot arrow both stand at tpsMidPos, so moving that pose in the
    // content moves the two together.
    gm.EndArrows.push_back(arrow("EndArrow", mission.tpsMidPos));
    gm.FootArrow1.push_back(arrow("FootArrow1", mission.tpsStartPos));
    gm.FootArrow2.push_back(arrow("FootArrow2", mission.midPos));
    gm.FootArrows3.push_back(arrow("FootArrow3", mission.tpsMidPos));
}

// A mission's content root holds its trigger volumes and its enemies: those
// of the first stage stand with it, the later stages' wait in hidden groups
// that their steps show.
GameObject* BuildMissionContent(const PlayParts& parts, size_t n, const GamePlayContent::Mission& mission) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* root = Hidden(engine.CreateObject(Numbered("Mission", n, "Content")));
    for (const Spot& trigger : mission.triggers) AddTrigger(engine, root, trigger);
    gm.MidpointEnemies.push_back(Hidden(engine.CreateObject(Numbered("Mission", n, "MidpointEnemies"), root)));
    gm.MidEnemies.push_back(Hidden(engine.CreateObject(Numbered("Mission", n, "MiddleEnemies"), root)));
    for (const GamePlayContent::Enemy& enemy : mission.enemies) {
        GameObject* group = enemy.stage == FightStage::Midpoint ? gm.MidpointEnemies.back().get()
                            : enemy.stage == FightStage::Middle ? gm.MidEnemies.back().get()
                                                                : root;
        AddEnemy(engine, group, enemy, gm);
    }
    return root;
}

// A named character of the fights, tuned as its kind.
GameObject* AddNamedEnemy(const PlayParts& parts, GameObject* parent, const std::string& name,
                          const std::string& onDeath) {
    const FightContent& fights = parts.content.fights;
    return AddEnemy(parts.engine, parent,
                    {name, parts.content.places.at(name), onDeath, FightStage::First,
                     fights.kinds.at(fights.named.at(name))},
                    parts.gm);
}

}  // namespace

// The city and the extra data of stronger phones are templates under a
// hidden holder: set-up puts their copies in the scene.
void BuildTemplates(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameObject* templates = Hidden(engine.CreateObject("Templates"));
    GameObject* city = engine.CreateObject("City", templates);
    for (const Spot& block : parts.content.cityBlocks) {
        GameObject* district = AddSpot(engine, city, block);
        if (block.name == parts.content.ballPark) AddBallPark(engine, district, parts.content.balls, parts.content.physics.ball);
    }
    parts.gm.City = city;
    GameObject* extra = engine.CreateObject("LowDeviceData", templates);
    for (const Spot& detail : parts.content.lowDeviceDetails) AddSpot(engine, extra, detail);
    parts.gm.lowDevicedata = extra;
}

// What stands in the streets whatever the mission: the water round the
// city and the buildings, solid,
// the traffic root (its paths come with BuildCityTraffic), the gate, the
// convoy and the named points that the mission flow reveals.
void BuildStreets(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    const auto& places = parts.content.places;
    GameObject* buildings = engine.CreateObject("Buildings");
    for (const GamePlayContent::Building& building : parts.content.buildings) {
        GameObject* block = AddAt(engine, building.name, buildings, {building.at, {}});
        block->tag = "Building";
        auto& box = block->AddComponent<BoxCollider>();
        box.size = building.size;
        box.center = {0, building.size.y / 2, 0};
    }
    GameObject* edges = engine.CreateObject("CityEdge");
    for (const Spot& edge : parts.content.edges) {
        GameObject* water = AddAt(engine, edge.name, edges, edge.at);
        water->tag = "Edge";
        auto& box = water->AddComponent<BoxCollider>();
        box.size = edge.size;
        box.center = {0, edge.size.y / 2, 0};
    }
    gm.Traffic = Hidden(engine.CreateObject("Traffic"));

    GameObject* world = engine.CreateObject("World");
    GameObject* gate = AddTrigger(engine, world, {"CityGate", "gate", places.at("Gate"), {8, 4, 2}});
    auto& door = gate->AddComponent<Animator>();
    door.AddBool("Gate");
    gm.door = &door;

    gm.cars = Hidden(engine.CreateObject("ConvoyCars", world));
    for (const Spot& car : parts.content.carsGroup) AddSpot(engine, gm.cars, car)->AddComponent<Rigidbody>();

    gm.MidPoint2 = Hidden(AddAt(engine, "MidPoint2", world, places.at("MidPoint2")));
    gm.MidPoint4 = Hidden(AddAt(engine, "MidPoint4", world, places.at("MidPoint4")));
    gm.MidPoint3kil = Hidden(AddAt(engine, "MidPoint3kil", world, places.at("MidPoint3kil")));
    gm.Tormel = Hidden(AddNamedEnemy(parts, world, "Tormel", "ondeadtormel"));

    GameObject* poses = engine.CreateObject("Poses", world);
    gm.midPos22 = AddAt(engine, "midPos22", poses, places.at("midPos22"));
    gm.BrenkoEndPos4 = AddAt(engine, "BrenkoEndPos4", poses, places.at("BrenkoEndPos4"));
}

// Appends one entry per mission to every per-mission list, in content order. Missions count from
// 0, so the first one's objects are named Mission0Content, Mission0StartPos and so on. Calling
// this twice would append a second set.
void BuildMissions(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* poses = engine.CreateObject("MissionPoses");
    GameObject* arrows = engine.CreateObject("GuideArrows");
    const auto& missions = parts.content.missions;
    for (size_t n = 0; n < missions.size(); ++n) {
        gm.Levels.push_back(BuildMissionContent(parts, n, missions[n]));
        // The pedestrians get a root of their own outside the mission's content, so the two can be
        // shown and hidden separately.
        GameObject* people = AddPeople(engine, Numbered("Mission", n, "Pedestrians"), missions[n].pedestrians);
        gm.Population.push_back(Hidden(people));
        BuildMissionPoses(parts, poses, n, missions[n]);
        BuildMissionArrows(parts, arrows, n, missions[n]);
    }
}

// The variant of mission 2 that follows sparing the enemy.
void BuildSpareVariant(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    const auto& places = parts.content.places;
    gm.lvl3spare = Hidden(engine.CreateObject("SpareVariantContent"));
    for (const Spot& trigger : parts.content.spareTriggers) AddTrigger(engine, gm.lvl3spare, trigger);
    // EmenyMan is the bomber: his death ends the spare variant. He waits at
    // the docks until Brenko comes for him on foot.
    gm.EmenyMan = Hidden(AddNamedEnemy(parts, gm.lvl3spare, "EmenyMan", "ondeadBomber"));
    gm.populationSpare = Hidden(AddPeople(engine, "SparePedestrians", parts.content.sparePedestrians));

    GameObject* poses = engine.CreateObject("SparePoses");
    gm.CarChangePos = AddAt(engine, "CarChangePos", poses, places.at("CarChangePos"));
    gm.MidPosSpare = AddAt(engine, "MidPosSpare", poses, places.at("MidPosSpare"));
    gm.EndPosSpare = AddAt(engine, "EndPosSpare", poses, places.at("EndPosSpare"));

    GameObject* arrows = engine.CreateObject("SpareArrows");
    gm.FootArrow1Spare = Hidden(AddAt(engine, "FootArrow1Spare", arrows, places.at("EnemyCar2")));
    gm.FootArrow2Spare = Hidden(AddAt(engine, "FootArrow2Spare", arrows, places.at("CarChangePos")));
    gm.FootArrows3Spare = Hidden(AddAt(engine, "FootArrows3Spare", arrows, places.at("EndPosSpare")));
}

}  // namespace brenko
