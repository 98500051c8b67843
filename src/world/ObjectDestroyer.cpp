/*
 * Remembers a street object's pose on waking and, after a hit, lets physics throw it about before
 * putting it back. KnockOver does this in timed stages: release, freeze, restore, release again.
 */
#include "world/ObjectDestroyer.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

namespace {
constexpr double kLyingSeconds = 10;
constexpr double kFrozenSeconds = 0.5;
constexpr double kSettleSeconds = 0.3;
}  // namespace

void ObjectDestroyer::Awake() {
    transformPosition = transform().position();
    transformRotation = transform().rotation();
    rb = GetComponent<Rigidbody>();
    boxCollider = GetComponent<BoxCollider>();
}

void ObjectDestroyer::OnCollisionEnter(const Collision& collision) {
    // The object is checked first because its tag is read next.
    if (!Alive(collision.gameObject) || collision.gameObject->tag != "Player") return;
    StartSequence(KnockOver());
}

// The body and the collider are looked up after each wait: the scene may
// have removed either meanwhile.
Sequence ObjectDestroyer::KnockOver() {
    if (rb) rb->isKinematic = false;
    // A traffic light's collider is switched off again at the end of this sequence, so it has to
    // be on while the light tumbles.
    if (boxCollider) boxCollider->SetEnabled(true);
    co_await Wait(kLyingSeconds);
    if (rb) {
        // Kinematic, the body ignores forces and gravity, so it lies still until the pose is
        // restored.
        rb->isKinematic = true;
        rb->velocity = {};
    }
    co_await Wait(kFrozenSeconds);
    // Clears the speed once more so that no leftover motion carries into the restored pose.
    if (rb) rb->velocity = {};
    transform().SetPose({transformPosition, transformRotation});
    co_await Wait(kSettleSeconds);
    if (isTrafficLight && boxCollider) boxCollider->SetEnabled(false);
    // Released last, after the settling wait; from here physics can move the object again even
    // without a new hit.
    if (rb) rb->isKinematic = false;
}

const TypeInfo& ObjectDestroyer::describe() {
    static const TypeInfo info = TypeBuilder<ObjectDestroyer>("ObjectDestroyer")
        .Field("transformPosition", &ObjectDestroyer::transformPosition)
        .Computed("transformRotation", [](ObjectDestroyer& d) { return d.transformRotation.ToEuler(); })
        .Field("isTrafficLight", &ObjectDestroyer::isTrafficLight)
        .Field("rb", &ObjectDestroyer::rb)
        .Field("boxCollider", &ObjectDestroyer::boxCollider)
        .Build();
    return info;
}

}  // namespace brenko
