// The physics step in the city: what the static buildings cost while a few
// bodies drive about among them.
//
//     BM_PhysicsCity/N   one step with the shipped city's buildings N times
//                        over (copies side by side) and 16 bodies driving
//                        in circles through the first copy
//     BM_LooseBodies/N   N balls of the park rolling among the shipped city's
//                        buildings, each given a new push when it slows
//     BM_LooseBodiesAsleep/N  the same N balls come to rest
//
// Target: the cost grows with the moving bodies, not with the static ones:
// N = 100 at most 1.5x N = 1; rolling balls cost in proportion to their
// number ("per_ball"), sleeping ones nothing.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/MemorySettings.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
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
            auto& box = o->AddComponent<BoxCollider>();
            box.size = building.size;
            box.center = {0, building.size.y / 2, 0};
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
        body.driven = true;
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

// Balls on a grid over the city's middle, off the buildings' footprints.
std::vector<Rigidbody*> AddBalls(Engine& engine, int count) {
    std::vector<GamePlayContent::Building> buildings = GamePlayContent::Load().buildings;
    auto free = [&](float x, float z) {
        for (const GamePlayContent::Building& b : buildings)
            if (std::fabs(x - b.at.x) < b.size.x / 2 + 1 && std::fabs(z - b.at.z) < b.size.z / 2 + 1) return false;
        return true;
    };
    std::vector<Rigidbody*> balls;
    for (int i = 0; int(balls.size()) < count && i < 100000; ++i) {
        float x = float(i % 100) * 2.5f - 125, z = float(i / 100) * 2.5f - 125;
        if (!free(x, z)) continue;
        GameObject* ball = engine.CreateObject("Ball");
        ball->transform.SetPosition({x, 0.5f, z});
        auto& sphere = ball->AddComponent<SphereCollider>();
        sphere.friction = 0.6f;
        sphere.bounciness = 0.6f;
        sphere.rollingFriction = 0.04f;
        auto& body = ball->AddComponent<Rigidbody>();
        body.mass = 0.45f;
        balls.push_back(&body);
    }
    return balls;
}

void Push(Rigidbody& ball, int i) {
    float turn = float(i) * 2.39996f;
    ball.velocity = {std::cos(turn) * 6, 0, std::sin(turn) * 6};
}

void BM_LooseBodies(benchmark::State& state) {
    Engine engine{std::make_unique<MemorySettings>()};
    BuildCities(engine, 1);
    std::vector<Rigidbody*> balls = AddBalls(engine, int(state.range(0)));
    for (size_t i = 0; i < balls.size(); ++i) Push(*balls[i], int(i));
    int pushes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < balls.size(); ++i)
            if (balls[i]->velocity.Length() < 2) Push(*balls[i], int(i) + ++pushes);
        engine.Frame(kFrameSeconds);
    }
    state.counters["balls"] = double(balls.size());
    state.counters["per_ball"] =
        benchmark::Counter(double(state.iterations()) * double(balls.size()), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}
BENCHMARK(BM_LooseBodies)->Arg(10)->Arg(1000);

void BM_LooseBodiesAsleep(benchmark::State& state) {
    Engine engine{std::make_unique<MemorySettings>()};
    BuildCities(engine, 1);
    std::vector<Rigidbody*> balls = AddBalls(engine, int(state.range(0)));
    for (size_t i = 0; i < balls.size(); ++i) Push(*balls[i], int(i));
    for (int i = 0; i < 60 * 60; ++i) engine.Frame(kFrameSeconds);
    int awake = 0;
    for (Rigidbody* ball : balls) awake += !(ball->velocity == Vec3{});
    for (auto _ : state) engine.Frame(kFrameSeconds);
    state.counters["balls"] = double(balls.size());
    state.counters["awake"] = awake;
}
BENCHMARK(BM_LooseBodiesAsleep)->Arg(10)->Arg(1000);

}  // namespace
}  // namespace brenko
