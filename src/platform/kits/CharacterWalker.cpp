#include "platform/kits/CharacterWalker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/Health.h"

namespace brenko {

namespace {
Pose Inverse(const Pose& p) {
    Quat back = p.rotation.Normalized().Inverse();
    return {back.Rotate(Vec3{} - p.position), back};
}
}  // namespace

float CharacterWalker::SpeedFor(float stick) const {
    float push = std::min(std::fabs(stick), 1.0f);
    if (push == 0) return 0;
    float speed = slowestSpeed + (fastestSpeed - slowestSpeed) * push;
    return stick < 0 ? -speed : speed;
}

// The body keeps the engine's walking model (Physics.h).
void CharacterWalker::Awake() {
    place_ = {transform().localPosition, transform().localRotation};
    if (auto* body = GetComponent<Rigidbody>()) body->driven = true;
}

// Hidden, it stops where it was: shown again, it does not walk on by
// itself.
void CharacterWalker::OnDisable() { Walk(0); }

void CharacterWalker::Update() {
    CarryRig();
    auto* health = GetComponent<Health>();
    if (health && health->dead()) return Walk(0);
    Turn(engine().input.GetAxis("Horizontal"), float(engine().time.deltaTime));
    Walk(SpeedFor(engine().input.GetAxis("Vertical")));
    CarryRig();
}

// Along the ground, the way it faces; what holds it up or lets it fall is
// the body's own.
void CharacterWalker::Walk(float speed) {
    auto* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic) return;
    body->driven = true;
    Vec3 walk = GroundDirection(transform().rotation().Rotate({0, 0, 1})).value_or(Vec3{}) * speed;
    body->velocity = {walk.x, body->velocity.y, walk.z};
}

// About the vertical, wherever the character stands in the rig.
void CharacterWalker::Turn(float stick, float seconds) {
    float degrees = std::clamp(stick, -1.0f, 1.0f) * turnDegrees * seconds;
    if (degrees == 0) return;
    Transform& t = transform();
    t.SetRotation((Quat::Euler({0, degrees, 0}) * t.rotation()).Normalized());
}

// The parent chain up to the root moves rigidly so that the character is
// back at its place in the rig, where it now stands in the world. A
// character right under the root (as the play scene builds it) keeps its
// world position to the last bit.
void CharacterWalker::CarryRig() {
    Transform& t = transform();
    GameObject* root = gameObject()->root();
    GameObject* parent = gameObject()->parent();
    if (!parent || (t.localPosition == place_.position && t.localRotation == place_.rotation)) return;
    Pose world = t.WorldPose();
    Pose parentThen = world.Compose(Inverse(place_));
    Pose rootThen = parent == root ? parentThen
                                   : parentThen.Compose(Inverse(parent->transform.WorldPose()))
                                         .Compose(root->transform.WorldPose());
    // Turned frame after frame, the rig stays a rotation, not a drift.
    root->transform.SetPose({rootThen.position, rootThen.rotation.Normalized()});
    t.SetLocalPose(place_);
}

const TypeInfo& CharacterWalker::describe() {
    static const TypeInfo info = TypeBuilder<CharacterWalker>("CharacterWalker")
        .Field("slowestSpeed", &CharacterWalker::slowestSpeed)
        .Field("fastestSpeed", &CharacterWalker::fastestSpeed)
        .Field("turnDegrees", &CharacterWalker::turnDegrees)
        .Build();
    return info;
}

}  // namespace brenko
