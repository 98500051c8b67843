#pragma once

// The builders of the play scene's parts, shared by the GamePlay*.cpp
// files; BuildGamePlayScene (GamePlayScene.cpp) calls them in order.

#include <functional>
#include <string>
#include <vector>

#include "scenes/GamePlayScene.h"

namespace brenko {

class BoxCollider;

class Engine;
class GameManager;
class GameObject;
struct SoundsContent;

// What the builders wire together.
struct PlayParts {
    Engine& engine;
    const GamePlayContent& content;
    const SoundsContent& sounds;
    GameManager& gm;
};

// Every car's body box, and the points beside the driver's door where the
// player gets in and out.
inline constexpr Vec3 kCarSize{2, 1.5f, 4.5f};
// The weights the bodies push each other with, in kilograms.
inline constexpr float kCarMass = 1200;
inline constexpr float kPersonMass = 80;
inline const GamePlayContent::Placement kEnterPoint{{-2, 0, 0}, {}};
inline const GamePlayContent::Placement kExitPoint{{-2.5f, 0, 0.5f}, {}};

// A walking figure's box.
inline constexpr Vec3 kFigureSize{0.6f, 1.8f, 0.6f};

// "Mission" + 2 + "Opening".
std::string Numbered(const std::string& prefix, size_t n, const std::string& suffix = "");
GameObject* Hidden(GameObject* object);
// An object at a placement, in its parent's frame.
GameObject* AddAt(Engine& engine, const std::string& name, GameObject* parent,
                  const GamePlayContent::Placement& at);
GameObject* AddSpot(Engine& engine, GameObject* parent, const GamePlayContent::Spot& spot);
// A car's and a walking figure's solid box, standing on the object's origin.
BoxCollider& AddCarBox(GameObject* car);
BoxCollider& AddFigureBox(GameObject* figure);
// A tagged trigger volume.
GameObject* AddTrigger(Engine& engine, GameObject* parent, const GamePlayContent::Spot& spot);
// A drivable car's enter point: the trigger volume tagged "TrigerPoint"
// beside the driver's door, hidden until the player may get in.
GameObject* AddEnterPoint(Engine& engine, GameObject* car);
// An enemy on foot of the character kit, tuned as its kind, whose death
// calls the controller's handler `enemy.onDeath`; it watches Brenko once the
// walking rig is built.
GameObject* AddEnemy(Engine& engine, GameObject* parent, const GamePlayContent::Enemy& enemy, GameManager& gm);
// Runs the controller's parameterless operation `op` (by its described name).
std::function<void()> Calls(GameManager& gm, const std::string& op);
GameObject* AddButton(Engine& engine, GameObject* parent, const std::string& name, std::function<void()> action);
// A button whose operation comes with a later stage of the game.
GameObject* AddUnboundButton(Engine& engine, GameObject* parent, const std::string& name);
GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& name, const std::string& text);
// A cut-scene that plays `seconds` once shown, then runs `onEnd`.
GameObject* AddCutScene(Engine& engine, GameObject* parent, const std::string& name, float seconds,
                        std::vector<std::function<void()>> onEnd = {});

// GamePlayWorld.cpp
void BuildTemplates(const PlayParts& parts);
void BuildMissions(const PlayParts& parts);
void BuildSpareVariant(const PlayParts& parts);
void BuildStreets(const PlayParts& parts);

// GamePlayVehicles.cpp
void BuildPlayerVehicles(const PlayParts& parts);
void BuildOtherVehicles(const PlayParts& parts);

// GamePlayCharacters.cpp
void BuildWalkingRig(const PlayParts& parts);
void BuildCameras(const PlayParts& parts);
void BuildCutScenes(const PlayParts& parts);
void BuildSounds(const PlayParts& parts);

// GamePlayInterface.cpp
void BuildInterface(const PlayParts& parts);

// GamePlayTraffic.cpp: the car paths and their traffic, the take-over
// vehicles, the street obstacles, the drivers' hands and the traffic
// buttons' bindings; after the vehicles and the interface.
void BuildCityTraffic(const PlayParts& parts);

}  // namespace brenko
