/*
 * Creates the object that guides the player through the missions, hands it the controller and the
 * guide content, then turns each car named in the content's chases into a route driver with its
 * own paint. The cars are taken from the controller's fields and used at once, so BuildGuide has
 * to run after the vehicles are built.
 */
#include "mission/GameManager.h"
#include "mission/MissionGuide.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/kits/RouteDriver.h"
#include "scenes/GamePlaySceneParts.h"

namespace brenko {

namespace {

// Any name other than "EnemyCar" selects EnemyCar2.
GameObject* ChaseCar(GameManager& gm, const std::string& name) {
    return name == "EnemyCar" ? gm.EnemyCar.get() : gm.EnemyCar2.get();
}

// A fleeing car drives its route once shown, in the paint the objective
// names.
void AddChase(Engine& engine, GameManager& gm, const GuideContent::Chase& chase) {
    GameObject* car = ChaseCar(gm, chase.car);
    auto& driver = car->AddComponent<RouteDriver>();
    driver.waypoints = chase.route;
    driver.cruiseSpeed = chase.cruiseKmh;
    driver.cornerSpeed = chase.cornerKmh;
    driver.keepAhead = chase.keepAhead;
    driver.waitFor = chase.waitFor;
    // The material is named after the car, so "EnemyCar" gives "EnemyCarPaint".
    auto paint = std::make_shared<Material>(chase.car + "Paint");
    paint->SetMainTexture({chase.paint});
    // If several children are called "Body" the last one is painted; a car with none gets a new
    // child to carry the renderer.
    GameObject* body = nullptr;
    for (GameObject* child : car->children())
        if (child->name == "Body") body = child;
    if (!body) body = engine.CreateObject("Body", car);
    body->AddComponent<MeshRenderer>().sharedMaterial = paint;
}

}  // namespace

void BuildGuide(const PlayParts& parts) {
    Engine& engine = parts.engine;
    const GuideContent& content = parts.content.guide;
    auto& guide = engine.CreateObject("MissionGuide")->AddComponent<MissionGuide>();
    guide.Gm = &parts.gm;
    guide.Follow(content.missions, content.spare);
    guide.getIn = content.getIn;
    for (const GuideContent::Chase& chase : content.chases) AddChase(engine, parts.gm, chase);
}

}  // namespace brenko
