#include "support/Steering.h"

#include <cmath>

#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/CarController.h"
#include "platform/kits/CharacterWalker.h"

namespace brenko {

namespace {

// Where to steer for `goal`: a point on a body (a car's door point) is
// walked to round the body's end, which stands solid in the way, unless
// the walker is already on the point's side of it.
Vec3 Aim(const GameObject& goal, const Transform& mover) {
    Vec3 at = goal.transform.position();
    const GameObject* holder = goal.parent();
    if (!holder || !holder->GetComponent<Rigidbody>() || &mover == &holder->transform) return at;
    Vec3 centre = holder->transform.position(), forward = holder->transform.rotation().Rotate({0, 0, 1});
    Vec3 out = at - centre, from = mover.position() - centre;
    if (out.x * from.x + out.z * from.z > out.x * out.x + out.z * out.z) return at;
    float end = forward.x * from.x + forward.z * from.z < 0 ? -4.5f : 4.5f;
    Vec3 corner = centre + forward * end + out * 1.5f;
    Vec3 left = corner - mover.position();
    return std::hypot(left.x, left.z) < 1.5f ? at : corner;
}

}  // namespace

Transform* Steering::Mover(const Engine& engine) {
    CarController* car = CarController::activePlayerVehicle.get();
    if (car && car->engineRunning()) return &car->transform();
    for (CharacterWalker* walker : engine.ComponentsOf<CharacterWalker>())
        if (walker->gameObject()->activeInHierarchy()) return &walker->transform();
    return nullptr;
}

Steering Steering::For(const GameObject& goal, const Transform& mover, bool go) {
    Vec3 to = Aim(goal, mover) - mover.position();
    Vec3 forward = mover.rotation().Rotate({0, 0, 1});
    float side = forward.z * to.x - forward.x * to.z, ahead = forward.x * to.x + forward.z * to.z;
    float offAxis = std::atan2(side, ahead) * 180 / 3.14159265f;
    CarController* car = CarController::activePlayerVehicle.get();
    float speed = car && car->engineRunning() ? car->speed : 0;
    return {offAxis < -4, offAxis > 4, go && speed < kCruiseKmh, go && speed > kCruiseKmh + 10};
}

}  // namespace brenko
