// The physics step in the city: what the static buildings cost while a few
// bodies drive about among them.
//
//     BM_PhysicsCity/N   one step with the shipped city's buildings N times
//                        over (copies side by side) and 16 bodies driving
//                        in circles through the first copy
//
// Target: the cost grows with the moving bodies, not with the static ones:
// N = 100 at most 1.5x N = 1.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "scenes/GamePlayScene.h"

namespace brenko {
namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr int kMovingBodies = 16;
// Copies of the city stand this far apart, so that each one's bodies meet
// only its own buildings.
constexpr float kCityPitchMetres = 2000;
constexpr float kDrivingMetresPerSecond = 12;

void BuildCities(Engine& engine, int copies) {
    std::vector<GamePlayContent::Building> buildings = GamePlayContent::Load().buildings;
    for (int copy = 0; copy < copies; ++copy) {
        Vec3 offset{float(copy % 10) * kCityPitchMetres, 0, float(copy / 10) * kCityPitchMetres};
        for (const GamePlayContent::Building& building : buildings) {
            GameObject* o = engine.CreateObject(building.name);
            o->transform.SetPosition(building.at + offset);
            o->AddComponent<BoxCollider>().size = building.size;
        }
    }
}

// Cars spread over the first city's middle, each with a trigger at its door.
std::vector<Rigidbody*> AddCars(Engine& engine) {
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < kMovingBodies; ++i) {
        GameObject* car = engine.CreateObject("Car");
        car->transform.SetPosition({float(i % 4) * 40 - 60, 0, float(i / 4) * 40 - 60});
        car->AddComponent<BoxCollider>().size = {2, 1.5f, 4.5f};
        GameObject* door = engine.CreateObject("Door", car);
        door->transform.localPosition = {-2, 0, 0};
        auto& point = door->AddComponent<BoxCollider>();
        point.isTrigger = true;
        point.size = {2, 2, 3};
        auto& body = car->AddComponent<Rigidbody>();
        body.mass = 1200;
        cars.push_back(&body);
    }
    return cars;
}

void BM_PhysicsCity(benchmark::State& state) {
    Engine engine{std::make_unique<MemorySettings>()};
    BuildCities(engine, int(state.range(0)));
    std::vector<Rigidbody*> cars = AddCars(engine);
    auto drive = [&] {
        double t = engine.time.time;
        for (size_t i = 0; i < cars.size(); ++i) {
            double heading = t * 0.5 + double(i);
            cars[i]->velocity = Vec3{float(std::cos(heading)), 0, float(std::sin(heading))} * kDrivingMetresPerSecond;
        }
    };
    for (int i = 0; i < 60; ++i) {
        drive();
        engine.Frame(kFrameSeconds);
    }
    for (auto _ : state) {
        drive();
        engine.Frame(kFrameSeconds);
    }
    state.counters["statics"] = double(state.range(0)) * double(GamePlayContent::Load().buildings.size());
}
BENCHMARK(BM_PhysicsCity)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
}  // namespace brenko
