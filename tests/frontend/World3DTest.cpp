#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "FrontEndFixture.h"
#include "frontend/ViewSettings.h"
#include "frontend/WorldColours.h"
#include "frontend/WorldCamera.h"
#include "frontend/world3d/ChaseCamera.h"
#include "frontend/world3d/GlContext.h"
#include "frontend/world3d/GlProgram.h"
#include "frontend/world3d/WorldModels.h"
#include "platform/kits/Health.h"
#include "platform/kits/MiniMapRoute.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/BoxCollider.h"

namespace brenko {
namespace {

using ::testing::HasSubstr;

// A car driving north at the origin; the chase camera follows it.
class ChaseCameraTest : public FrontEndFixture {
protected:
    ChaseCameraTest() {
        car = engine.CreateObject("ChasedCar");
        view.driving = true;
        view.subject = car;
    }

    GameObject* Building(Vec3 at, Vec3 size) {
        GameObject* block = engine.CreateObject("Block");
        block->transform.localPosition = at;
        auto& box = block->AddComponent<BoxCollider>();
        box.size = size;
        box.center = {0, size.y / 2, 0};
        buildings.push_back(block);
        return block;
    }

    Camera3D Follow(float zoom = 1) { return chase.Follow(engine, view, std::nullopt, zoom, buildings); }

    GameObject* car = nullptr;
    WorldCamera view;
    ChaseCamera chase;
    std::vector<const GameObject*> buildings;
};

TEST_F(ChaseCameraTest, LooksAheadFromBehindAndAboveTheCar) {
    Camera3D camera = Follow();
    EXPECT_LT(camera.eye.z, -5) << "the camera is not behind the car";
    EXPECT_GT(camera.eye.y, 2);
    EXPECT_NEAR(camera.eye.x, 0, 1e-3);
    EXPECT_GT(camera.target.z, 0) << "the camera does not look the way the car drives";
}

TEST_F(ChaseCameraTest, TurnsWithTheCar) {
    car->transform.localRotation = Quat::Euler({0, 90, 0});
    Camera3D camera = Follow();
    EXPECT_LT(camera.eye.x, -5) << "a car heading east is not followed from the west";
    EXPECT_GT(camera.target.x, 0);
}

// A wall just behind the car: the camera stops short of it instead of
// looking through it from inside.
TEST_F(ChaseCameraTest, IsPulledInRatherThanThroughABuilding) {
    Building({0, 0, -9}, {30, 20, 10});
    Camera3D camera = Follow();
    EXPECT_GT(camera.eye.z, -4) << "the camera is inside the building";
    EXPECT_LT(camera.eye.z, 0) << "the camera is not behind the car";
}

TEST_F(ChaseCameraTest, TheWheelZoomBringsItCloser) {
    float far = -Follow(1).eye.z;
    ChaseCamera fresh;
    float near = -fresh.Follow(engine, view, std::nullopt, 2, buildings).eye.z;
    EXPECT_LT(near, far * 0.7f);
}

// A cut-scene is seen from where its storyboard puts the camera, looking
// at its place.
TEST_F(ChaseCameraTest, ACutSceneIsSeenFromItsOwnCamera) {
    CutSceneShot shot{{40, 0, 10}, {30, 6, 2}};
    Camera3D camera = chase.Follow(engine, view, shot, 1, buildings);
    EXPECT_EQ(camera.eye, shot.eye);
    EXPECT_NEAR(camera.target.x, 40, 1e-3);
    EXPECT_NEAR(camera.target.z, 10, 1e-3);
}

// Seen from a moment to the next, it glides after the car rather than
// jumping with it.
TEST_F(ChaseCameraTest, FollowsSmoothly) {
    Vec3 before = Follow().eye;
    car->transform.localPosition = {0, 0, 3};
    engine.Frame(1.0 / 60);
    Vec3 after = Follow().eye;
    EXPECT_GT(after.z, before.z);
    EXPECT_LT(after.z - before.z, 1.5f) << "the camera jumped the whole 3 m";
}

// The highest middle of any part the batch holds for the scene.
float Tallest(const ModelBatch& batch) {
    float top = -1e9f;
    for (int shape = 0; shape < ModelBatch::kShapes; ++shape)
        for (const auto* list : {&batch.solid[shape], &batch.casters[shape], &batch.clear[shape]})
            for (const MeshInstance& part : *list) top = std::max(top, part.model.at(1, 3));
    return top;
}

// An enemy seen by a camera a few metres off: standing, its head is up at
// a grown man's height; dead, it lies on the ground, also when the first
// picture of it is taken after it fell.
class FigureModelTest : public FrontEndFixture, public ::testing::WithParamInterface<float> {};

TEST_P(FigureModelTest, StandsWhileAliveAndLiesOnceDead) {
    GameObject* enemy = engine.CreateObject("Soldier0");
    enemy->AddComponent<Health>().value = GetParam();
    WorldModels models(look);
    Camera3D camera;
    camera.eye = {0, 2, -6};
    camera.target = {0, 1, 0};
    ModelBatch batch;
    models.Collect(engine);
    models.Build(engine, camera, 16.0f / 9, {}, {}, std::nullopt, batch);
    if (GetParam() > 0) EXPECT_GT(Tallest(batch), 1.5f);
    else EXPECT_LT(Tallest(batch), 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Health, FigureModelTest, ::testing::Values(1000.0f, 0.0f));

struct DestinationCase {
    const char* what;
    std::function<void(GameObject&)> build;
    bool marked;

    friend void PrintTo(const DestinationCase& c, std::ostream* out) { *out << c.what; }
};

// The minimap route leads to an object 20 m ahead of the eye. An enemy or
// a car there gets a mark of the route's colour at it, which goes where it
// goes; a goal volume has its bright column instead, and a destination not
// shown has nothing.
class DestinationMarkTest : public FrontEndFixture, public ::testing::WithParamInterface<DestinationCase> {
protected:
    // The parts in the route's colour within 4 m of `at` across the ground.
    int MarkPartsAt(Vec3 at) {
        models.Collect(engine);
        models.Build(engine, camera, 16.0f / 9, {}, {}, std::nullopt, batch);
        int parts = 0;
        for (int shape = 0; shape < ModelBatch::kShapes; ++shape)
            for (const auto* list : {&batch.solid[shape], &batch.casters[shape], &batch.clear[shape]})
                for (const MeshInstance& part : *list) {
                    bool routeColour = std::abs(part.colour[0] * 255 - kRouteColour.r) < 1 &&
                                       std::abs(part.colour[1] * 255 - kRouteColour.g) < 1 &&
                                       std::abs(part.colour[2] * 255 - kRouteColour.b) < 1;
                    float across = std::hypot(part.model.at(0, 3) - at.x, part.model.at(2, 3) - at.z);
                    parts += routeColour && across < 4;
                }
        return parts;
    }

    WorldModels models{look};
    ModelBatch batch;
    Camera3D camera;
};

TEST_P(DestinationMarkTest, WhatTheRouteLeadsToIsMarkedUnlessAGoalVolumeShowsIt) {
    const DestinationCase& c = GetParam();
    GameObject* destination = engine.CreateObject("Destination");
    destination->transform.localPosition = {0, 0, 20};
    c.build(*destination);
    MiniMapRoute& route = engine.CreateObject("Route")->AddComponent<MiniMapRoute>();
    route.start = engine.CreateObject("RouteStart");
    route.destination = destination;
    camera.eye = {0, 6, -8};
    camera.target = {0, 1, 20};
    EXPECT_EQ(MarkPartsAt({0, 0, 20}) > 0, c.marked) << c.what;
    destination->transform.localPosition = {12, 0, 24};
    EXPECT_EQ(MarkPartsAt({12, 0, 24}) > 0, c.marked) << c.what << " moved";
    EXPECT_EQ(MarkPartsAt({0, 0, 20}), 0) << c.what << ": the mark stayed behind";
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, DestinationMarkTest,
    ::testing::Values(DestinationCase{"an enemy", [](GameObject& o) { o.AddComponent<Health>(); }, true},
                      DestinationCase{"a car", [](GameObject& o) { o.AddComponent<Rigidbody>(); }, true},
                      DestinationCase{"a goal volume",
                                      [](GameObject& o) {
                                          BoxCollider& box = o.AddComponent<BoxCollider>();
                                          box.isTrigger = true;
                                          box.size = {6, 4, 6};
                                      },
                                      false},
                      DestinationCase{"a hidden enemy",
                                      [](GameObject& o) {
                                          o.AddComponent<Health>();
                                          o.SetActive(false);
                                      },
                                      false}),
    [](const auto& info) {
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (*c != ' ') name += c == info.param.what || c[-1] == ' ' ? char(std::toupper(*c)) : *c;
        return name;
    });

SDL_Event Click(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x, event.button.y = y;
    return event;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    return event;
}

// V and a click on the settings panel's switch turn the view over to the
// map from above and back; a click beside the switch is left to the rest.
TEST(ViewSettingsTest, TheSwitchAndTheVKeyTurnTheViewOver) {
    ViewSettings view;
    SDL_FRect viewSwitch{100, 100, 200, 50};
    EXPECT_FALSE(view.Handle(Click(90, 120), &viewSwitch));
    EXPECT_FALSE(view.top());
    EXPECT_TRUE(view.Handle(Click(150, 120), &viewSwitch));
    EXPECT_TRUE(view.top());
    EXPECT_FALSE(view.Handle(Click(150, 120), nullptr)) << "no switch drawn, nothing to click";
    EXPECT_TRUE(view.top());
    view.Handle(Key(SDLK_v));
    EXPECT_FALSE(view.top());
}

TEST(GlProgramTest, AShaderThatDoesNotCompileNamesTheShaderAndTheDriversMessage) {
    GlContext context;
    const char* vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* fragment = "#version 330 core\nout vec4 colour;\nvoid main() { colour = nonsense; }\n";
    try {
        GlProgram program("broken", vertex, fragment);
        FAIL() << "the broken shader compiled";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr("shader broken (fragment) does not compile: "));
        EXPECT_THAT(e.what(), HasSubstr("nonsense"));
    }
}

}  // namespace
}  // namespace brenko
