#include "platform/engine/physics/Physics.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ReferenceBoundary.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

void Physics::Step(Engine& engine, double seconds) {
    MoveBodies(engine, seconds);
    // Reports queued by handlers wait for the next step; both lists keep
    // their room from frame to frame.
    delivering_.swap(queued_);
    for (const Report& report : delivering_) Deliver(report);
    delivering_.clear();
}

void Physics::MoveBodies(Engine& engine, double seconds) {
    float dt = float(seconds);
    engine.ForEachLive<Rigidbody>([&](Rigidbody& body) {
        if (body.gameObject()->activeInHierarchy()) MoveBody(body, dt);
    });
}

// A body that the last step left where it was, with no speed, sleeps: the
// step passes it by until something moves it, pushes it, or changes what
// holds it (its gravity, its pose or a parent's).
void Physics::MoveBody(Rigidbody& body, float dt) const {
    if (body.rest_ && StillAtRest(body)) return;
    body.rest_.reset();
    Transform& t = body.transform();
    if (body.pendingPosition_) t.SetPosition(*std::exchange(body.pendingPosition_, std::nullopt));
    if (body.pendingRotation_) t.SetRotation(*std::exchange(body.pendingRotation_, std::nullopt));
    if (body.isKinematic) {
        body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
        return;
    }
    Vec3 v = body.velocity + body.pendingVelocityChange_ + body.pendingAcceleration_ * dt;
    if (body.useGravity) v = v + gravity * dt;
    v = v * (1.0f / (1.0f + body.drag * dt));
    Pose pose = t.WorldPose();
    Vec3 p = pose.position + v * dt;
    if (p.y < 0) {
        p.y = 0;
        v.y = std::max(v.y, 0.0f);
    }
    body.velocity = v;
    body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
    if (!(p == pose.position)) t.SetPose({p, pose.rotation});
    else if (v == Vec3{}) Rest(body);
}

bool Physics::StillAtRest(const Rigidbody& body) const {
    const Rigidbody::Rest& rest = *body.rest_;
    if (!(body.velocity == Vec3{}) || body.pendingPosition_ || body.pendingRotation_ ||
        !(body.pendingAcceleration_ == Vec3{}) || !(body.pendingVelocityChange_ == Vec3{}) ||
        body.useGravity != rest.useGravity || !(gravity == rest.gravity))
        return false;
    const GameObject* o = body.gameObject();
    for (const auto& [id, local] : rest.chain) {
        if (!o || !(o->handle() == id) || !(o->transform.localPosition == local.position) ||
            !(o->transform.localRotation == local.rotation))
            return false;
        o = o->parent();
    }
    return !o;
}

void Physics::Rest(Rigidbody& body) const {
    Rigidbody::Rest rest{gravity, body.useGravity, {}};
    for (const GameObject* o = body.gameObject(); o; o = o->parent())
        rest.chain.push_back({o->handle(), {o->transform.localPosition, o->transform.localRotation}});
    body.rest_ = std::move(rest);
}

void Physics::Deliver(const Report& report) {
    if (!Alive(report.self) || !Alive(report.other)) return;
    Collider* collider = report.other->GetComponent<Collider>();
    if (!collider && report.kind != Report::CollisionEnter) return;
    handlers_.clear();
    for (auto& c : report.self->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) handlers_.push_back(b);
    for (Behaviour* b : handlers_) {
        if (!b->isActiveAndEnabled()) continue;
        ReferenceBoundary::Run(*b, [&] {
            switch (report.kind) {
                case Report::TriggerEnter: b->OnTriggerEnter(*collider); break;
                case Report::TriggerExit: b->OnTriggerExit(*collider); break;
                case Report::CollisionEnter: b->OnCollisionEnter(Collision{report.other, collider}); break;
            }
        });
    }
}

}  // namespace brenko
