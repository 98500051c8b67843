/*
 * Tells the engine's shape listener when a collider turns on or off, and describes the collider
 * kinds' fields by name. The box, sphere and capsule descriptions each build on Collider's, which
 * builds on Behaviour's.
 */
#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/EngineCore.h"
#include "platform/engine/core/ShapeListener.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

void Collider::OnEnable() { core().shapeListener().Enabled(*this); }
void Collider::OnDisable() { core().shapeListener().Disabled(*this); }

const TypeInfo& Collider::describe() {
    // Built on the first call and kept, so the returned reference stays valid. Calling the base's
    // describe() here makes its description ready first.
    static const TypeInfo info = TypeBuilder<Collider>("Collider", &Behaviour::describe())
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("friction", &Collider::friction)
        .Field("bounciness", &Collider::bounciness)
        .Field("rollingFriction", &Collider::rollingFriction)
        .Build();
    return info;
}

const TypeInfo& BoxCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<BoxCollider>("BoxCollider", &Collider::describe()).Field("size", &BoxCollider::size).Build();
    return info;
}

const TypeInfo& SphereCollider::describe() {
    static const TypeInfo info =
        TypeBuilder<SphereCollider>("SphereCollider", &Collider::describe()).Field("radius", &SphereCollider::radius).Build();
    return info;
}

const TypeInfo& CapsuleCollider::describe() {
    // No check ties the two sizes together: radius 0.5 with height 0.8 leaves no middle part, so
    // it collides as a sphere.
    static const TypeInfo info = TypeBuilder<CapsuleCollider>("CapsuleCollider", &Collider::describe())
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Build();
    return info;
}

}  // namespace brenko
