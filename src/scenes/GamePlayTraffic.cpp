#include <algorithm>

#include "garage/VehicleSelectionN.h"
#include "mission/GameManager.h"
#include "platform/engine/core/Animator.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/ui/Button.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CarPath.h"
#include "platform/kits/PathFollower.h"
#include "platform/kits/TrafficDriver.h"
#include "platform/kits/TrafficMover.h"
#include "platform/kits/WheelAnimation.h"
#include "scenes/GamePlaySceneParts.h"
#include "world/DriverIk.h"
#include "world/IkManager.h"
#include "world/ObjectDestroyer.h"
#include "world/PlayerCar.h"
#include "world/Traffic.h"

namespace brenko {

namespace {

using Placement = GamePlayContent::Placement;
using TrafficData = CityTrafficContent;

// Where the walking player is offered the vehicle: a little around the car.
constexpr Vec3 kOfferVolume{5, 3, 7};
constexpr Vec3 kObstacleSize{0.6f, 2.5f, 0.6f};
constexpr float kTrafficLightPole = 0.3f;
const Placement kWheelPlaces[] = {{{-0.9f, 0.35f, 1.4f}, {}}, {{0.9f, 0.35f, 1.4f}, {}},
                                  {{-0.9f, 0.35f, -1.4f}, {}}, {{0.9f, 0.35f, -1.4f}, {}}};

// A body the city population kit drives along a path: the look with its
// wheels under `look`, the kit's parts on `car` itself.
void AddTrafficKit(Engine& engine, GameObject* car, GameObject* look, float cruiseSpeed) {
    car->AddComponent<PathFollower>();
    car->AddComponent<TrafficDriver>().cruiseSpeed = cruiseSpeed;
    car->AddComponent<TrafficMover>();
    auto& wheels = car->AddComponent<WheelAnimation>();
    for (size_t w = 0; w < std::size(kWheelPlaces); ++w)
        wheels.wheels.push_back(AddAt(engine, Numbered("Wheel", w), look, kWheelPlaces[w]));
}

// The cars a path spawns are copies of these, kept under a hidden holder;
// each is a car-weight body, so the player's car shoves it aside.
std::vector<Ref<GameObject>> BuildModels(const PlayParts& parts, GameObject* holder) {
    Engine& engine = parts.engine;
    std::vector<Ref<GameObject>> models;
    for (const std::string& name : parts.content.traffic.models) {
        GameObject* car = engine.CreateObject(name, holder);
        auto& body = car->AddComponent<Rigidbody>();
        body.mass = kCarMass;
        body.useGravity = false;
        AddCarBox(car);
        AddTrafficKit(engine, car, engine.CreateObject("Body", car), 0);
        models.push_back(car);
    }
    return models;
}

// Hands on the wheel: the driver's two targets sit on the car's steering
// wheel, so they move with the car.
void SeatDriver(Engine& engine, GameObject* car, GameObject* driver, const TrafficData& data) {
    GameObject* wheel = engine.CreateObject("SteeringWheel", car);
    auto& ik = driver->AddComponent<DriverIk>();
    driver->AddComponent<Animator>();
    ik.leftHandTarget = AddAt(engine, "LeftHandTarget", wheel, {data.leftHand, {}});
    ik.righhandtarget = AddAt(engine, "RightHandTarget", wheel, {data.rightHand, {}});
}

void SeatPassenger(Engine& engine, GameObject* car, GameObject* passenger, const TrafficData& data) {
    passenger->AddComponent<Animator>();
    passenger->AddComponent<IkManager>().rightLeftIk = AddAt(engine, "PassengerHandle", car, {data.passengerHand, {}});
}

// The drivable body: hidden until the player takes the vehicle over, held
// still until then; its controller is enabled by the take-over.
PlayerCar& BuildDrivableBody(const PlayParts& parts, GameObject* vehicle) {
    Engine& engine = parts.engine;
    GameObject* body = Hidden(engine.CreateObject("RccCar", vehicle));
    body->tag = "Player";
    body->AddComponent<Rigidbody>().isKinematic = true;
    AddCarBox(body);
    body->AddComponent<CarController>().SetEnabled(false);
    auto& player = body->AddComponent<PlayerCar>();
    player.Driver = Hidden(engine.CreateObject("Driver", body));
    SeatDriver(engine, body, player.Driver, parts.content.traffic);
    player.Yaret = Hidden(engine.CreateObject("Yaret", body));
    player.Lights = engine.CreateObject("Lights", body);
    player.carEnterCheckPoint = AddEnterPoint(engine, body);
    player.personExitPos = AddAt(engine, "ExitPoint", body, kExitPoint);
    player.playerCarPos = engine.CreateObject("RoutePoint", body);
    return player;
}

// A traffic vehicle the player can take over: driven by the path like the
// rest, offered within its trigger volume.
void BuildTakeable(const PlayParts& parts, CarPath& path, const TrafficData::Path& data,
                   const TrafficData::Takeable& takeable) {
    Engine& engine = parts.engine;
    GameObject* vehicle = engine.CreateObject(takeable.name, path.gameObject());
    vehicle->transform.SetPose(path.PoseAt(takeable.distance));
    auto& body = vehicle->AddComponent<Rigidbody>();
    body.useGravity = false;
    auto& volume = vehicle->AddComponent<BoxCollider>();
    volume.isTrigger = true;
    volume.size = kOfferVolume;
    volume.center = {0, kOfferVolume.y / 2, 0};
    GameObject* look = engine.CreateObject("TrafficBody", vehicle);
    AddCarBox(look);
    AddTrafficKit(engine, vehicle, look, data.cruiseSpeed);
    auto& follower = *vehicle->GetComponent<PathFollower>();
    follower.path = &path;
    follower.distance = takeable.distance;
    auto& traffic = vehicle->AddComponent<Traffic>();
    traffic.TrafficCar = look;
    traffic.playercar = &BuildDrivableBody(parts, vehicle);
    traffic.RccCar = traffic.playercar->gameObject();
}

void BuildPath(const PlayParts& parts, const TrafficData::Path& data, const std::vector<Ref<GameObject>>& models) {
    GameObject* object = parts.engine.CreateObject(data.name, parts.gm.Traffic);
    auto& path = object->AddComponent<CarPath>();
    path.waypoints = data.waypoints;
    path.loop = data.loop;
    path.spawnDensity = data.spawnDensity;
    path.maxCars = data.maxCars;
    path.cruiseSpeed = data.cruiseSpeed;
    path.carTemplates = models;
    for (const TrafficData::Takeable& takeable : data.takeable) BuildTakeable(parts, path, data, takeable);
}

// The player sees the city from Brenko or from the vehicle they drive: one
// of theirs or a traffic vehicle taken over.
std::vector<Ref<GameObject>> Viewers(const PlayParts& parts) {
    std::vector<Ref<GameObject>> viewers{parts.gm.Brenko};
    viewers.insert(viewers.end(), parts.gm.Player.begin(), parts.gm.Player.end());
    for (Traffic* takeable : parts.engine.ComponentsOf<Traffic>()) viewers.push_back(takeable->RccCar);
    return viewers;
}

void BuildPaths(const PlayParts& parts) {
    GameObject* holder = Hidden(parts.engine.CreateObject("TrafficModels", parts.gm.Traffic));
    std::vector<Ref<GameObject>> models = BuildModels(parts, holder);
    for (const TrafficData::Path& data : parts.content.traffic.paths) BuildPath(parts, data, models);
    std::vector<Ref<GameObject>> viewers = Viewers(parts);
    for (CarPath* path : parts.engine.ComponentsOf<CarPath>()) path->viewers = viewers;
}

// Standing obstacles in every mission, kinematic until hit. A traffic light's box collider,
// the part that flies, is on only while it is knocked over; its pole stays.
void BuildObstacles(const PlayParts& parts) {
    Engine& engine = parts.engine;
    GameObject* street = engine.CreateObject("StreetObstacles");
    for (const TrafficData::Obstacle& data : parts.content.traffic.obstacles) {
        GameObject* obstacle = AddAt(engine, data.name, street, {data.position, {0, data.yaw, 0}});
        obstacle->AddComponent<Rigidbody>().isKinematic = true;
        auto& box = obstacle->AddComponent<BoxCollider>();
        box.size = kObstacleSize;
        box.center = {0, kObstacleSize.y / 2, 0};
        if (data.trafficLight) {
            box.SetEnabled(false);
            auto& pole = obstacle->AddComponent<CapsuleCollider>();
            pole.radius = kTrafficLightPole;
            pole.height = kObstacleSize.y;
            pole.center = box.center;
        }
        obstacle->AddComponent<ObjectDestroyer>().isTrafficLight = data.trafficLight;
    }
}

// The player's own vehicles: tagged as the player for the obstacles and
// the traffic they meet, their driver's hands on the wheel, the
// passenger's hand on the grab handle. The passenger of the vehicle being
// played is seated first, so that the first IkManager is the one shown.
void SeatPlayerVehicles(const PlayParts& parts) {
    std::vector<GameObject*> cars(parts.gm.Player.begin(), parts.gm.Player.end());
    size_t chosen = size_t(VehicleSelectionN::_index);
    if (chosen < cars.size()) std::rotate(cars.begin(), cars.begin() + long(chosen), cars.end());
    for (GameObject* car : cars) {
        car->tag = "Player";
        auto* player = car->GetComponent<PlayerCar>();
        SeatDriver(parts.engine, car, player->Driver, parts.content.traffic);
        SeatPassenger(parts.engine, car, player->Yaret, parts.content.traffic);
    }
}

void BindTrafficButtons(const PlayParts& parts) {
    GameManager* controller = &parts.gm;
    parts.gm.EnterTrafficCarbtn->GetComponent<Button>()->onClick.push_back(
        [controller] { controller->EnterTrafficCar(); });
    parts.gm.ExitTrafficBtn->GetComponent<Button>()->onClick.push_back([controller] { controller->ExitTrafficCar(); });
}

}  // namespace

void BuildCityTraffic(const PlayParts& parts) {
    BuildPaths(parts);
    BuildObstacles(parts);
    SeatPlayerVehicles(parts);
    BindTrafficButtons(parts);
}

}  // namespace brenko
