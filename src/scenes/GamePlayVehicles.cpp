#include "mission/GameManager.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/kits/CarController.h"
#include "scenes/GamePlaySceneParts.h"
#include "world/PlayerCar.h"

namespace brenko {

namespace {

using Placement = GamePlayContent::Placement;

// A car body of the physics kit: a solid box with a rigid body.
GameObject* AddCarBody(Engine& engine, const std::string& name, GameObject* parent, const Placement& at) {
    GameObject* car = AddAt(engine, name, parent, at);
    car->AddComponent<Rigidbody>().mass = kCarMass;
    AddCarBox(car);
    engine.CreateObject("Body", car);
    return car;
}

GameObject* AddDrivableCar(Engine& engine, const std::string& name, GameObject* parent, const Placement& at) {
    GameObject* car = AddCarBody(engine, name, parent, at);
    car->AddComponent<CarController>();
    return car;
}

// One object per option of a part kind, all hidden: the vehicle shows the
// stored choice when it is created.
std::vector<Ref<GameObject>> AddOptions(Engine& engine, GameObject* car, const std::string& kind, int options) {
    GameObject* holder = engine.CreateObject(kind + "s", car);
    std::vector<Ref<GameObject>> parts;
    for (int j = 0; j < options; ++j)
        parts.push_back(Hidden(engine.CreateObject(kind + std::to_string(j), holder)));
    return parts;
}

// Rim set j is the j-th rim of every wheel.
std::vector<carRims> AddRims(Engine& engine, GameObject* car, int wheels, int options) {
    std::vector<carRims> sets(static_cast<size_t>(options));
    for (int w = 0; w < wheels; ++w) {
        GameObject* wheel = engine.CreateObject("Wheel" + std::to_string(w), car);
        for (int j = 0; j < options; ++j)
            sets[size_t(j)].Rim1.push_back(Hidden(engine.CreateObject("Rim" + std::to_string(j), wheel)));
    }
    return sets;
}

// The driver and the lights are on while the car is driven; the passenger
// rides only in the first mission; the enter point is open only while the
// player walks.
GameObject* BuildPlayerVehicle(const PlayParts& parts, GameObject* parent, const GamePlayContent::Vehicle& vehicle) {
    Engine& engine = parts.engine;
    GameObject* car = AddDrivableCar(engine, vehicle.name, parent, vehicle.parking);
    auto* controller = car->GetComponent<CarController>();
    controller->topSpeed = vehicle.topSpeed;
    controller->grip = vehicle.grip;
    auto& player = car->AddComponent<PlayerCar>();
    player.isPlayerCar = true;
    player.Driver = engine.CreateObject("Driver", car);
    player.Yaret = Hidden(engine.CreateObject("Yaret", car));
    player.Lights = engine.CreateObject("Lights", car);
    player.carEnterCheckPoint = AddEnterPoint(engine, car);
    player.personExitPos = AddAt(engine, "ExitPoint", car, kExitPoint);
    player.playerCarPos = engine.CreateObject("RoutePoint", car);
    player.Spoiler = AddOptions(engine, car, "Spoiler", parts.content.partOptions);
    player.NoPlate = AddOptions(engine, car, "Plate", parts.content.partOptions);
    player.carRims = AddRims(engine, car, parts.content.wheels, parts.content.partOptions);
    for (const std::string& paint : vehicle.paints) player.textures.push_back({paint});
    player.bodyMaterial = std::make_shared<Material>(vehicle.name + "Body");
    for (GameObject* child : car->children())
        if (child->name == "Body") child->AddComponent<MeshRenderer>().sharedMaterial = player.bodyMaterial;
    return Hidden(car);
}

}  // namespace

// Every vehicle of the garage, hidden until its mission shows it, and its
// two dummies: parked beside the swap in the spare variant, posing in the
// opening.
void BuildPlayerVehicles(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    GameObject* vehicles = engine.CreateObject("PlayerVehicles");
    GameObject* dummies = engine.CreateObject("DummyVehicles");
    const Placement& parked = parts.content.places.at("SpareParking");
    for (const GamePlayContent::Vehicle& vehicle : parts.content.vehicles) {
        gm.Player.push_back(BuildPlayerVehicle(parts, vehicles, vehicle));
        gm.DummyCars.push_back(Hidden(AddCarBody(engine, vehicle.name + "Parked", dummies, parked)));
        gm.DummyCarsLvl5.push_back(Hidden(AddCarBody(engine, vehicle.name + "InOpening", dummies, vehicle.parking)));
    }
}

// The enemies' cars, hidden until their missions bring them out.
void BuildOtherVehicles(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameManager& gm = parts.gm;
    const auto& places = parts.content.places;
    GameObject* enemies = engine.CreateObject("EnemyVehicles");
    gm.EnemyCar = Hidden(AddDrivableCar(engine, "EnemyCar", enemies, places.at("EnemyCar")));
    gm.EnemyCar2 = Hidden(AddDrivableCar(engine, "EnemyCar2", enemies, places.at("EnemyCar2")));
    gm.CarEmeny = Hidden(AddDrivableCar(engine, "CarEmeny", enemies, places.at("CarEmeny")));
    gm.carenemyDummy = Hidden(AddCarBody(engine, "carenemyDummy", enemies, places.at("carenemyDummy")));
}

}  // namespace brenko
