#include "platform/engine/physics/Collider.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

void Collider::OnEnable() { engine().physics.Enabled(*this); }
void Collider::OnDisable() { engine().physics.Disabled(*this); }

const TypeInfo& Collider::describe() {
    static const TypeInfo info = TypeBuilder<Collider>("Collider", &Behaviour::describe())
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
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

}  // namespace brenko
