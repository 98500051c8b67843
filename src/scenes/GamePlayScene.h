#pragma once

#include <map>
#include <string>
#include <vector>

#include "mission/MissionRoles.h"
#include "platform/engine/maths/Math.h"
#include "scenes/CityTrafficContent.h"
#include "scenes/FightContent.h"
#include "scenes/PhysicsContent.h"

namespace brenko {

class Content;
struct GarageContent;

class Engine;
struct SoundsContent;

// The designer data of the play scene (content/gameplay.json): where the
// city, the vehicles, the mission points and the people stand, which
// trigger volumes each mission has, and how long each cut-scene plays; and
// the city's buildings (content/map.json).
struct GamePlayContent {
    // A position and a rotation in Euler degrees (the data gives a heading).
    struct Placement {
        Vec3 position;
        Vec3 rotation;
    };
    // An object at a placement; `tag` is empty for untagged objects, `size`
    // is the box of a trigger volume; a pedestrian with a `route` walks it
    // (from its own place to each point and back round).
    struct Spot {
        std::string name;
        std::string tag;
        Placement at;
        Vec3 size;
        std::vector<Vec3> route{};
    };
    // The stage of its mission from which an enemy stands in the city: the
    // first, once the "Midpoint" step has put the player on foot, or once
    // the middle scene has ended.
    enum class FightStage { First, Midpoint, Middle };
    // An enemy on foot: its death calls the controller's handler `onDeath`.
    struct Enemy {
        std::string name;
        Placement at;
        std::string onDeath;
        FightStage stage = FightStage::First;
        FightContent::EnemyKind kind;
    };
    struct Mission {
        std::string name;
        float openingSeconds = 0, middleSeconds = 0, endSeconds = 0;
        Placement startPos, midPos, endPos, tpsStartPos, tpsMidPos;
        std::vector<Spot> triggers;
        // In the order of the deaths that move the mission on.
        std::vector<Enemy> enemies;
        std::vector<Spot> pedestrians;
    };
    // The garage's vehicle of the same index, with its card's top speed
    // (km/h) and grip (of 5).
    struct Vehicle {
        std::string name;
        Placement parking;
        float topSpeed = 0;
        float grip = 0;
    };
    // A building of the city (content/map.json): a solid box standing on
    // the ground, `at` the middle of its footprint.
    struct Building {
        std::string name;
        Vec3 at;
        Vec3 size;
    };

    std::vector<Spot> cityBlocks;
    // The block that holds the balls.
    std::string ballPark;
    int balls = 0;
    std::vector<Spot> lowDeviceDetails;
    std::vector<Vehicle> vehicles;
    // Options of each customization part kind, and wheels, per vehicle.
    int partOptions = 0;
    int wheels = 0;
    CityTrafficContent traffic;
    std::vector<Spot> carsGroup;
    std::vector<Spot> sparePedestrians;
    std::vector<Spot> spareTriggers;
    FightContent fights;
    PhysicsContent physics;
    // Single named objects and poses (see kPlaces in GamePlayContent.cpp).
    std::map<std::string, Placement> places;
    // Lengths of the cut-scenes that belong to no one mission, by field name.
    std::map<std::string, float> cutSceneSeconds;
    std::vector<Mission> missions;
    MissionRoles missionRoles;
    std::vector<std::string> instructions;
    // What is said in the car on the way (the "CarTalk" popup).
    std::string carTalk;
    std::vector<std::string> puzzleAnswers;
    float musicMin = 0, musicMax = 1;
    std::vector<Building> buildings;

    // gameplay.json, then the buildings of map.json, none of which may
    // stand where the play data puts anything. Throws ContentError naming
    // the file and entry when the data is unusable.
    static GamePlayContent Load();
    // The same from a parsed data file and the garage's data.
    static GamePlayContent Read(const Content& file, const GarageContent& garage);
};

// The play scene: the controller `GameManager` with every object it
// switches, the city and the extra data as templates, the player vehicles
// with their parts and dummies, the walking rig, cameras, overlays,
// buttons, panels, cut-scenes and the trigger volumes of each mission.
void BuildGamePlayScene(Engine& engine, const GamePlayContent& content, const SoundsContent& sounds);

}  // namespace brenko
