/*
 * Builds the top-down view from the engine's active camera. Of tries its subjects in order: the
 * followed car, the camera's named target, the object tagged Player, and last the camera's own
 * place; the zoom goes with the choice. Walker uses the same camera and target lookup, but accepts
 * only an active target tagged Player.
 */
#include "frontend/WorldCamera.h"

#include <cmath>

#include "frontend/Inspect.h"
#include "frontend/Layout.h"
#include "frontend/MapLook.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/render/Camera.h"
#include "platform/kits/CarCamera.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {


// A follow camera's car: its own target, else the active player vehicle.
const GameObject* FollowedCar(const GameObject& cameraObject) {
    const CarCamera* follow = cameraObject.GetComponent<CarCamera>();
    if (!follow) return nullptr;
    // A target that is set but no longer alive falls through to the active player vehicle.
    if (CarController* target = follow->playerCar; target && Alive(target->gameObject())) return target->gameObject();
    CarController* car = CarController::activePlayerVehicle.get();
    return car ? car->gameObject() : nullptr;
}

// What a camera of another kind looks at: the object its components name
// as their "target" (an orbit camera's car), if any.
const GameObject* LookedAt(const GameObject& cameraObject) {
    for (auto& c : cameraObject.components())
        if (GameObject* target = Inspect::ObjectField(c.get(), "target")) return target;
    return nullptr;
}

}  // namespace

const Camera* WorldCamera::ActiveCamera(const Engine& engine) {
    const Camera* active = nullptr;
    // The loop runs to the end, so the last enabled camera in the engine's order wins.
    for (Camera* camera : engine.ComponentsOf<Camera>())
        if (camera->isActiveAndEnabled()) active = camera;
    return active;
}

void WorldCamera::TurnTo(Vec3 heading) {
    // When there is no ground direction to be had, the turn stays as it was.
    if (auto ahead = GroundDirection(heading)) upX = ahead->x, upZ = ahead->z;
}

std::optional<WorldCamera> WorldCamera::Of(const Engine& engine, const MapLook& look, SDL_Point window, float zoom) {
    const Camera* camera = ActiveCamera(engine);
    if (!camera) return std::nullopt;
    WorldCamera view;
    view.window = window;
    float scale = Layout::Scale(window);
    const GameObject* car = FollowedCar(*camera->gameObject());
    // A car that is switched off falls through to the walking and showroom views below.
    if (car && car->activeInHierarchy()) {
        view.driving = true;
        view.subject = car;
        view.centre = car->transform.position();
        view.pixelsPerMetre = look.drivingZoom * scale * zoom;
        return view;
    }
    const GameObject* player = engine.FindWithTag("Player");
    const GameObject* target = LookedAt(*camera->gameObject());
    const GameObject* focus = target ? target : player;
    view.subject = focus;
    view.centre = focus ? focus->transform.position() : camera->transform().position();
    // A target with no player about makes a showroom. There the caller's zoom is left out, and the
    // view turns with the camera instead of keeping north up.
    view.showroom = !player && target;
    view.pixelsPerMetre = view.showroom ? look.showroomZoom * scale : look.walkingZoom * scale * zoom;
    if (view.showroom) view.TurnTo(camera->transform().rotation().Rotate({0, 0, 1}));
    return view;
}

const GameObject* WorldCamera::Walker(const Engine& engine) {
    const Camera* camera = ActiveCamera(engine);
    const GameObject* target = camera ? LookedAt(*camera->gameObject()) : nullptr;
    return target && target->activeInHierarchy() && target->tag == "Player" ? target : nullptr;
}

}  // namespace brenko
