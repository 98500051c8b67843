/*
 * Prepares the engine's layer and physics, creates the controller and runs the part builders in a
 * fixed order, all on one PlayParts. The helpers before it are shared by those builders; those
 * that make an object return it, so calls can be nested, as in Hidden around AddButton. Calls
 * links content and buttons to the controller by turning an operation name into a callback. Later
 * builders rely on fields that earlier ones filled, so the order of the calls is part of the
 * design.
 */
#include "scenes/GamePlayScene.h"

#include <stdexcept>

#include "mission/GameManager.h"
#include "platform/engine/core/CutScene.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/EnemyAI.h"
#include "platform/kits/Health.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "scenes/GamePlaySceneParts.h"

namespace brenko {

namespace {
// The layer of the walking player's collider, which traffic vehicles test.
constexpr int kCharacterLayer = 8;
}  // namespace

std::string Numbered(const std::string& prefix, size_t n, const std::string& suffix) {
    return prefix + std::to_string(n) + suffix;
}

// Returns the object it was given, so it can wrap the call that creates it. The pointer must not
// be null.
GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

GameObject* AddAt(Engine& engine, const std::string& name, GameObject* parent,
                  const GamePlayContent::Placement& at) {
    GameObject* object = engine.CreateObject(name, parent);
    object->transform.localPosition = at.position;
    // The content holds Euler angles in degrees, while the transform takes a quaternion.
    object->transform.localRotation = Quat::Euler(at.rotation);
    return object;
}

// Uses only the spot's name and placement; its tag and size take effect through AddTrigger.
GameObject* AddSpot(Engine& engine, GameObject* parent, const GamePlayContent::Spot& spot) {
    return AddAt(engine, spot.name, parent, spot.at);
}

// The centre is raised by half the height so that the box stands on the origin: with a height of
// 1.5 it lies at 0.75, and the box reaches from 0 to 1.5.
BoxCollider& AddCarBox(GameObject* car) {
    auto& box = car->AddComponent<BoxCollider>();
    box.size = kCarSize;
    box.center = {0, kCarSize.y / 2, 0};
    return box;
}

// Raised in the same way as a car's box: a height of 1.8 puts the centre at 0.9, so the feet are
// at the origin.
BoxCollider& AddFigureBox(GameObject* figure) {
    auto& box = figure->AddComponent<BoxCollider>();
    box.size = kFigureSize;
    box.center = {0, kFigureSize.y / 2, 0};
    return box;
}

// Unlike the solid boxes, no centre is set here, so the volume is not lifted to stand on its
// origin.
GameObject* AddTrigger(Engine& engine, GameObject* parent, const GamePlayContent::Spot& spot) {
    GameObject* object = AddSpot(engine, parent, spot);
    object->tag = spot.tag;
    auto& volume = object->AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = spot.size;
    return object;
}

// The name is looked up at once, so an unknown operation, or one that takes parameters, stops the
// scene from being built instead of failing later in play.
std::function<void()> Calls(GameManager& gm, const std::string& op) {
    auto [info, declaring] = GameManager::describe().FindOp(op);
    if (!info || !info->params.empty()) throw std::logic_error("GameManager has no operation " + op + "()");
    // The operation may be declared by a base type, so the controller is cast to the declaring
    // type before the call. The Ref is tested each time, and the callback does nothing once the
    // controller is gone. The names are captured with initialisers because they are structured
    // bindings.
    return [controller = Ref<GameManager>(&gm), info = info, declaring = declaring] {
        std::string error;
        if (GameManager* live = controller) info->invoke(declaring->cast(live), {}, error);
    };
}

// The offset of -2 along x puts the trigger to the side of the car, whose own box ends at -1. As a
// child of the car it moves with it.
GameObject* AddEnterPoint(Engine& engine, GameObject* car) {
    return Hidden(AddTrigger(engine, car, {"EnterPoint", "TrigerPoint", kEnterPoint, {2, 2, 3}}));
}

// An enemy walks on the flat ground by its body's velocity and keeps upright.
GameObject* AddEnemy(Engine& engine, GameObject* parent, const GamePlayContent::Enemy& enemy, GameManager& gm) {
    GameObject* object = AddAt(engine, enemy.name, parent, enemy.at);
    auto& health = object->AddComponent<Health>();
    // Maximum and current health get the same figure, so an enemy starts at full health.
    health.maxValue = health.value = enemy.kind.health;
    // The handler's name comes from the content and is resolved here, so a wrong one throws during
    // the build, not at the enemy's death.
    health.onDeath.push_back(Calls(gm, enemy.onDeath));
    AddFigureBox(object);
    auto& body = object->AddComponent<Rigidbody>();
    body.useGravity = false;
    body.freezeRotation = true;
    body.mass = kPersonMass;
    auto& ai = object->AddComponent<EnemyAI>();
    const FightContent::EnemyKind& kind = enemy.kind;
    ai.sightRange = kind.sightRange;
    ai.attackRange = kind.attackRange;
    ai.damage = kind.damage;
    ai.cooldown = kind.cooldown;
    ai.accuracy = kind.accuracy;
    ai.speed = kind.speed;
    return object;
}

GameObject* AddButton(Engine& engine, GameObject* parent, const std::string& name, std::function<void()> action) {
    GameObject* object = AddUnboundButton(engine, parent, name);
    // The action is appended to a list, so handlers added later run beside it rather than replace
    // it.
    object->GetComponent<Button>()->onClick.push_back(std::move(action));
    return object;
}

// A click does nothing until someone appends a handler to the button's onClick.
GameObject* AddUnboundButton(Engine& engine, GameObject* parent, const std::string& name) {
    GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<Button>();
    return object;
}

GameObject* AddLabel(Engine& engine, GameObject* parent, const std::string& name, const std::string& text) {
    GameObject* object = engine.CreateObject(name, parent);
    object->AddComponent<Text>().text = text;
    return object;
}

GameObject* AddCutScene(Engine& engine, GameObject* parent, const std::string& name, float seconds,
                        std::vector<std::function<void()>> onEnd) {
    // Hidden before the component is added and its length and callbacks are set, so the scene is
    // inactive while still incomplete.
    GameObject* object = Hidden(engine.CreateObject(name, parent));
    auto& scene = object->AddComponent<CutScene>();
    scene.length = seconds;
    scene.onEnd = std::move(onEnd);
    return object;
}

// The controller comes first, so that it is set up before any other part
// of the scene wakes and finds GameManager::Instance in place.
void BuildGamePlayScene(Engine& engine, const GamePlayContent& content, const SoundsContent& sounds) {
    // A negative result means the layer has no number yet. The test keeps a second build on the
    // same engine from adding it again.
    if (engine.NameToLayer("Character") < 0) engine.AddLayer(kCharacterLayer, "Character");
    engine.physics.substep = content.physics.substep;
    engine.physics.groundFriction = content.physics.ground.friction;
    engine.physics.groundBounciness = content.physics.ground.bounciness;
    // PlayParts holds only references and lives for this call, so callbacks that outlast the build
    // must hold the controller or engine itself, not parts.
    PlayParts parts{engine, content, sounds, engine.CreateObject("GameManager")->AddComponent<GameManager>()};
    // Set before any builder runs, so each of them finds the roles in place.
    parts.gm.missionRoles = content.missionRoles;
    BuildTemplates(parts);
    BuildStreets(parts);
    BuildMissions(parts);
    BuildSpareVariant(parts);
    BuildPlayerVehicles(parts);
    BuildOtherVehicles(parts);
    // Has to come before the interface, whose walking overlay attaches its hit marker to Brenko's
    // weapon.
    BuildWalkingRig(parts);
    BuildCameras(parts);
    BuildCutScenes(parts);
    BuildSounds(parts);
    BuildInterface(parts);
    BuildGuide(parts);
    // Comes last because it binds buttons made by the interface and works with the vehicles built
    // earlier.
    BuildCityTraffic(parts);
}

}  // namespace brenko
