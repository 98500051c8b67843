/*
 * Loads the play scene's data and checks it while reading, so that names, tags and numbers the
 * scene relies on are settled before anything is built. Load takes the garage first, because each
 * vehicle here is matched with its card there, then the play file through Read, and last the map's
 * buildings, which are tested against the places collected from the play data. Within Read the
 * fights come before the missions, whose enemies look up their kind there, and the missions before
 * the roles, which are bounded by their count.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "content/Content.h"
#include "scenes/FightContent.h"
#include "scenes/GarageScene.h"
#include "scenes/GamePlayScene.h"

namespace brenko {

namespace {

using Placement = GamePlayContent::Placement;
using Spot = GamePlayContent::Spot;
using Enemy = GamePlayContent::Enemy;
using FightStage = GamePlayContent::FightStage;

// Every cut-scene ends by itself within this much game time.
constexpr double kLongestCutScene = 30;
// The instruction popups that the mission flow shows by fixed index.
constexpr size_t kInstructionsUsed = 6;

// The tags that the game's trigger handlers look for.
constexpr std::array<const char*, 12> kTriggerTags = {"gate",     "CarTalk", "PeopleHit", "Cars",
                                                      "Complete", "Fail",    "Midpoint",  "Mid3Spare",
                                                      "EndAniamtion", "TrigerPoint", "Mid2", "Player"};

// The single objects and poses the scene places by name.
constexpr std::array<const char*, 18> kPlaces = {
    "TpsPalyer", "CameraPos", "midPos22", "CarChangePos", "SpareParking", "MidPosSpare", "EndPosSpare",
    "BrenkoEndPos4", "EnemyCar", "EnemyCar2", "EmenyMan", "Tormel", "CarEmeny",
    "carenemyDummy", "Gate", "MidPoint2", "MidPoint4", "MidPoint3kil"};

// The controller's handlers that an enemy's death may call.
constexpr std::array<const char*, 7> kDeathHandlers = {"ondead",   "ondaed51",     "onDead4",     "ondead52",
                                                       "ondead53", "ondeadBomber", "ondeadtormel"};

// The cut-scenes that belong to no single mission. BuildCutScenes fetches their lengths with at()
// under these same names, so a name dropped here makes that lookup throw.
constexpr std::array<const char*, 5> kSharedCutScenes = {"KillAnim", "ChipAnim", "MidAnim3Spare",
                                                          "EndAniamtionSpare", "Mid24Anaimtion"};

// A solid or a volume of the city is no larger than this on any side.
constexpr float kLargestSide = 1000;

Vec3 ReadVector(const ContentEntry& entry) { return {entry.Metres("x"), entry.Metres("y"), entry.Metres("z")}; }

// The box of a collider: every side above 0.
Vec3 ReadSize(const ContentEntry& entry) {
    Vec3 size = ReadVector(entry);
    if (size.x <= 0 || size.y <= 0 || size.z <= 0) entry.Fail("every side must be above 0");
    // A side of exactly the limit passes. The cast is for the message: std::to_string would write
    // the float with six decimals.
    if (size.x > kLargestSide || size.y > kLargestSide || size.z > kLargestSide)
        entry.Fail("every side must be at most " + std::to_string(int(kLargestSide)) + " m");
    return size;
}

// {"x", "y", "z", "yaw"}: a place on the ground and the heading there.
Placement ReadPlacement(const ContentEntry& entry) {
    // The data gives only a heading; the other two angles stay 0, so whatever is placed stands
    // upright.
    return {ReadVector(entry), {0, entry.Float("yaw"), 0}};
}

float ReadSeconds(const ContentEntry& entry, const std::string& key) {
    double seconds = entry.Number(key);
    // 0 is refused and 30 passes. The 30 in the message is written out by hand and has to follow
    // kLongestCutScene when that changes.
    if (seconds <= 0 || seconds > kLongestCutScene) entry.Fail(key + ": must be above 0 and at most 30 seconds");
    return float(seconds);
}

// The kinds of spot the data holds, and what each carries beyond a name and
// a placement.
enum class SpotKind { Plain, Trigger, Pedestrian };

// The tag must match an entry of kTriggerTags letter for letter: "gate" passes and "Gate" is
// refused. Without the check a misspelt tag would give a volume that no handler answers.
void ReadTriggerVolume(const ContentEntry& entry, Spot& spot) {
    spot.tag = entry.String("tag");
    auto known = [&](const char* tag) { return spot.tag == tag; };
    if (std::none_of(kTriggerTags.begin(), kTriggerTags.end(), known))
        entry.Fail("tag: \"" + spot.tag + "\" is no tag the game reacts to");
    spot.size = ReadSize(entry["size"]);
}

// "onDeath": the death handler of the play scene's controller.
std::string ReadDeathBinding(const ContentEntry& entry) {
    // The handler is kept as text and must be spelt as in kDeathHandlers, odd spellings included:
    // "ondaed51" passes and "ondead51" is refused.
    std::string handler = entry.String("onDeath");
    auto known = [&](const char* name) { return handler == name; };
    if (std::none_of(kDeathHandlers.begin(), kDeathHandlers.end(), known))
        entry.Fail("onDeath: \"" + handler + "\" is no death handler of the game");
    return handler;
}

// "stage": "first", "midpoint" or "middle".
FightStage ReadStage(const ContentEntry& entry) {
    std::string stage = entry.String("stage");
    if (stage == "first") return FightStage::First;
    if (stage == "midpoint") return FightStage::Midpoint;
    if (stage == "middle") return FightStage::Middle;
    // Fail does not return, which is why no stage is returned after it.
    entry.Fail("stage: \"" + stage + "\" is none of \"first\", \"midpoint\", \"middle\"");
}

// A mission's enemies {"kind", "stage", "onDeath", "at"}, named "Enemy" +
// mission + "_" + their place in the list.
std::vector<Enemy> ReadEnemies(const ContentEntry& mission, size_t n, const FightContent& fights) {
    std::vector<Enemy> enemies;
    for (const ContentEntry& entry : mission.List("enemies")) {
        // The size before the push is the new enemy's index, so the second enemy of mission 3 is
        // "Enemy3_1", both counted from 0. The name is made here and not read, so moving an enemy
        // within the list renames it.
        std::string name = "Enemy" + std::to_string(n) + "_" + std::to_string(enemies.size());
        enemies.push_back({name, ReadPlacement(entry["at"]), ReadDeathBinding(entry), ReadStage(entry),
                           fights.KindFor(entry, "kind")});
    }
    return enemies;
}

// "route" is optional: a pedestrian without one stands where it is placed.
void ReadRoute(const ContentEntry& entry, Spot& spot) {
    if (!entry.Has("route")) return;
    for (const ContentEntry& point : entry.List("route")) spot.route.push_back(ReadVector(point));
    // An empty list is refused and not taken as standing still; for that the key is left out.
    if (spot.route.empty()) entry.Fail("route: needs at least one point");
}

// Spots: {"name", "at"} plus what their kind carries.
std::vector<Spot> ReadSpots(const ContentEntry& parent, const std::string& key, SpotKind kind) {
    std::vector<Spot> spots;
    std::vector<ContentEntry> entries = parent.List(key);
    // The scene finds its blocks by name.
    if (key == "blocks") ContentEntry::UniqueNames(entries);
    for (const ContentEntry& entry : entries) {
        Spot spot;
        spot.name = entry.String("name");
        spot.at = ReadPlacement(entry["at"]);
        // The name and placement are common to all kinds, and the rest depends on the kind asked
        // for by the caller, not on the keys present. A plain spot therefore keeps an empty tag
        // and an empty route.
        if (kind == SpotKind::Trigger) ReadTriggerVolume(entry, spot);
        if (kind == SpotKind::Pedestrian) ReadRoute(entry, spot);
        spots.push_back(std::move(spot));
    }
    return spots;
}

// Keeps the order of the list, which matters for the instructions, as they are shown by index.
std::vector<std::string> ReadTexts(const ContentEntry& parent, const std::string& key) {
    std::vector<std::string> texts;
    for (const ContentEntry& entry : parent.List(key)) texts.push_back(entry.String("text"));
    return texts;
}

// The number n goes only into the enemies' names. The fights must have been read already, since
// each enemy's kind is looked up in them.
GamePlayContent::Mission ReadMission(const ContentEntry& entry, size_t n, const FightContent& fights) {
    GamePlayContent::Mission mission;
    mission.name = entry.String("name");
    mission.openingSeconds = ReadSeconds(entry, "openingSeconds");
    mission.middleSeconds = ReadSeconds(entry, "middleSeconds");
    mission.endSeconds = ReadSeconds(entry, "endSeconds");
    mission.startPos = ReadPlacement(entry["startPos"]);
    mission.midPos = ReadPlacement(entry["midPos"]);
    mission.endPos = ReadPlacement(entry["endPos"]);
    mission.tpsStartPos = ReadPlacement(entry["tpsStartPos"]);
    mission.tpsMidPos = ReadPlacement(entry["tpsMidPos"]);
    mission.triggers = ReadSpots(entry, "triggers", SpotKind::Trigger);
    mission.enemies = ReadEnemies(entry, n, fights);
    mission.pedestrians = ReadSpots(entry, "pedestrians", SpotKind::Pedestrian);
    return mission;
}

// Vehicle i is the garage's vehicle i, and drives by its card.
// Each role names one of the missions by its number.
MissionRoles ReadMissionRoles(const ContentEntry& entry, int missions) {
    MissionRoles roles;
    // Each pair ties a data key to the member it fills, so a new role needs a pair here. With 5
    // missions the bounds are 0 and 4; Read has refused an empty mission list before this call, so
    // the upper one does not fall to -1. Two roles may name the same mission; EndOf, for one, then
    // tests endsInChoice before puzzle.
    for (auto [key, role] : {std::pair{"startsInCar", &MissionRoles::startsInCar}, {"crash", &MissionRoles::crash},
                             {"endsInChoice", &MissionRoles::endsInChoice}, {"afterChoice", &MissionRoles::afterChoice},
                             {"puzzle", &MissionRoles::puzzle}, {"siege", &MissionRoles::siege},
                             {"instructed", &MissionRoles::instructed}, {"lockedCar", &MissionRoles::lockedCar}})
        roles.*role = entry.Int(key, 0, missions - 1);
    return roles;
}

// Vehicles are matched with the garage by position and not looked up by name: entry i must carry
// the name of card i, so a reordered list fails even if the names are the same. Top speed and grip
// are taken from the card, and only the parking place is the play data's own.
std::vector<GamePlayContent::Vehicle> ReadVehicles(const ContentEntry& play, const GarageContent& garage) {
    std::vector<GamePlayContent::Vehicle> vehicles;
    std::vector<ContentEntry> entries = play.List("vehicles");
    // Equal counts make index i valid in both lists in the loop below.
    if (entries.size() != garage.vehicles.size())
        play.Fail("vehicles: needs one per vehicle of the garage (" + std::to_string(garage.vehicles.size()) +
                  "), got " + std::to_string(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        const GarageContent::Vehicle& card = garage.vehicles[i];
        std::string name = entries[i].String("name");
        if (name != card.name)
            entries[i].Fail("name: \"" + name + "\" is not the garage's vehicle " + std::to_string(i) + ", \"" +
                            card.name + "\"");
        vehicles.push_back({name, ReadPlacement(entries[i]["parking"]), card.topSpeed, float(card.grip)});
    }
    return vehicles;
}

// Every place the play data puts something on the ground, with the entry
// that puts it there.
std::vector<std::pair<std::string, Vec3>> PlacesTaken(const GamePlayContent& content) {
    // The text is what a building's error shows for the point, such as
    // "gameplay.missions[0].enemies Enemy0_1". A building is tested only against what is collected
    // here, so a new list of placed things must be added to take part.
    std::vector<std::pair<std::string, Vec3>> taken;
    // Adds the spot's own placement and then each point of its route. Spots that are not
    // pedestrians have an empty route and add just the one.
    auto spots = [&](const std::string& list, const std::vector<Spot>& spots) {
        for (const Spot& spot : spots) {
            taken.emplace_back(list + " " + spot.name, spot.at.position);
            for (Vec3 point : spot.route) taken.emplace_back(list + " " + spot.name + "'s route", point);
        }
    };
    for (size_t n = 0; n < content.missions.size(); ++n) {
        const GamePlayContent::Mission& m = content.missions[n];
        std::string mission = "gameplay.missions[" + std::to_string(n) + "]";
        for (auto [name, pose] : {std::pair{"startPos", &m.startPos}, {"midPos", &m.midPos}, {"endPos", &m.endPos},
                                  {"tpsStartPos", &m.tpsStartPos}, {"tpsMidPos", &m.tpsMidPos}})
            taken.emplace_back(mission + "." + name, pose->position);
        spots(mission + ".triggers", m.triggers);
        for (const GamePlayContent::Enemy& enemy : m.enemies)
            taken.emplace_back(mission + ".enemies " + enemy.name, enemy.at.position);
        spots(mission + ".pedestrians", m.pedestrians);
    }
    for (const auto& [name, place] : content.places) taken.emplace_back("gameplay.places." + name, place.position);
    for (const GamePlayContent::Vehicle& v : content.vehicles)
        taken.emplace_back("gameplay.vehicles " + v.name + "'s parking", v.parking.position);
    spots("gameplay.carsGroup", content.carsGroup);
    spots("gameplay.lowDeviceDetails", content.lowDeviceDetails);
    spots("gameplay.spare.triggers", content.spareTriggers);
    spots("gameplay.spare.pedestrians", content.sparePedestrians);
    for (const CityTrafficContent::Obstacle& o : content.traffic.obstacles)
        taken.emplace_back("gameplay.obstacles " + o.name, o.position);
    return taken;
}

// {"name", "at": {"x", "z"}, "size": {"x", "y", "z"}}; nothing of the play
// data may stand on its footprint.
GamePlayContent::Building ReadBuilding(const ContentEntry& entry,
                                       const std::vector<std::pair<std::string, Vec3>>& taken) {
    ContentEntry at = entry["at"];
    GamePlayContent::Building building{entry.String("name"), {at.Metres("x"), 0, at.Metres("z")}, ReadSize(entry["size"])};
    // Only the footprint counts, not the height, and its sides run along x and z. A building 20 m
    // wide at x 100 covers the points between 90 and 110; a point at exactly 110 is off it, and
    // one inside in x alone is off it too.
    for (const auto& [what, point] : taken)
        if (std::fabs(point.x - building.at.x) < building.size.x / 2 &&
            std::fabs(point.z - building.at.z) < building.size.z / 2)
            entry.Fail("\"" + building.name + "\" stands on " + what);
    return building;
}

}  // namespace

GamePlayContent GamePlayContent::Load() {
    GarageContent garage = GarageContent::Load();
    GamePlayContent content =
        Content::Load("gameplay.json").ReadAll([&](const Content& file) { return Read(file, garage); });
    // The map's other keys are the window's (MapLook): only its buildings
    // are the game's.
    Content map = Content::Load("map.json");
    // Collected once, when the play data is complete, and used for each building. The buildings
    // themselves are not added, so they are not compared with one another.
    std::vector<std::pair<std::string, Vec3>> taken = PlacesTaken(content);
    // The entries point into map, so it is a named local that outlives the loop.
    for (const ContentEntry& entry : map.root()["map"].List("buildings"))
        content.buildings.push_back(ReadBuilding(entry, taken));
    return content;
}

// Works on the play file alone and leaves the buildings empty; Load fills them afterwards from the
// map.
GamePlayContent GamePlayContent::Read(const Content& file, const GarageContent& garage) {
    ContentEntry play = file.root()["gameplay"];
    GamePlayContent content;
    ContentEntry city = play["city"];
    content.cityBlocks = ReadSpots(city, "blocks", SpotKind::Plain);
    content.ballPark = city.String("ballPark");
    // The park is named, not placed, so it has to be one of the blocks read just above.
    auto isPark = [&](const Spot& block) { return block.name == content.ballPark; };
    if (std::none_of(content.cityBlocks.begin(), content.cityBlocks.end(), isPark))
        city.Fail("ballPark: \"" + content.ballPark + "\" is none of the blocks");
    content.balls = city.Count("balls", 1);
    content.lowDeviceDetails = ReadSpots(play, "lowDeviceDetails", SpotKind::Plain);

    content.vehicles = ReadVehicles(play, garage);
    content.partOptions = play.Count("partOptions", 1);
    content.wheels = play.Count("wheels", 1);

    content.traffic = CityTrafficContent::Read(play);
    content.carsGroup = ReadSpots(play, "carsGroup", SpotKind::Plain);
    ContentEntry spare = play["spare"];
    content.sparePedestrians = ReadSpots(spare, "pedestrians", SpotKind::Pedestrian);
    content.spareTriggers = ReadSpots(spare, "triggers", SpotKind::Trigger);

    ContentEntry places = play["places"];
    // Just these names are read. The scene's builders fetch places with at(), so a place they use
    // has to be listed in kPlaces.
    for (const char* name : kPlaces) content.places[name] = ReadPlacement(places[name]);
    ContentEntry cutScenes = play["cutSceneSeconds"];
    for (const char* name : kSharedCutScenes) content.cutSceneSeconds[name] = ReadSeconds(cutScenes, name);

    content.fights = FightContent::Read(play);
    content.physics = PhysicsContent::Read(play);
    // The size before the push is the new mission's number, counted from 0, and it is by this
    // number that the roles name a mission.
    for (const ContentEntry& entry : play.List("missions"))
        content.missions.push_back(ReadMission(entry, content.missions.size(), content.fights));
    if (content.missions.empty()) play.Fail("missions: needs at least one mission");
    content.missionRoles = ReadMissionRoles(play["missionRoles"], int(content.missions.size()));

    content.instructions = ReadTexts(play, "instructions");
    // More popups than needed are accepted. The 6 in the message has to follow kInstructionsUsed.
    if (content.instructions.size() < kInstructionsUsed) play.Fail("instructions: needs at least 6 popups");
    content.carTalk = play.String("carTalk");
    content.puzzleAnswers = ReadTexts(play, "puzzleAnswers");
    if (content.puzzleAnswers.empty()) play.Fail("puzzleAnswers: needs at least one answer");
    ContentEntry slider = play["musicSlider"];
    content.musicMin = float(slider.Number("min"));
    content.musicMax = float(slider.Number("max"));
    // Compared after narrowing to float, so two ends that differ by less than a float can hold,
    // such as 0.1 and 0.100000000001, count as equal and are refused like an empty range.
    if (content.musicMin >= content.musicMax) slider.Fail("min must be below max");
    return content;
}

}  // namespace brenko
