#include "platform/engine/physics/Collider.h"

#include "platform/engine/Describe.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

const TypeInfo& Collider::describe() {
    static const TypeInfo info = [] {
        TypeInfo t;
        t.name = "Collider";
        t.base = &Behaviour::describe();
        t.cast = [](Component* c) -> void* { return dynamic_cast<Collider*>(c); };
        FieldInfo trigger;
        trigger.name = "isTrigger";
        trigger.type = &FieldTypeOf<bool>();
        trigger.place = [](void* self) -> void* { return &static_cast<Collider*>(self)->isTrigger; };
        t.fields.push_back(std::move(trigger));
        return t;
    }();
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
