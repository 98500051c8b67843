#include "platform/engine/physics/Physics.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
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

// A body at rest (on the ground, or without gravity, and nothing pushing it)
// keeps its pose: it is read but not written back.
void Physics::MoveBody(Rigidbody& body, float dt) const {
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
    if (!(p == pose.position)) t.SetPose({p, pose.rotation});
    body.velocity = v;
    body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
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
        switch (report.kind) {
            case Report::TriggerEnter: b->OnTriggerEnter(*collider); break;
            case Report::TriggerExit: b->OnTriggerExit(*collider); break;
            case Report::CollisionEnter: b->OnCollisionEnter(Collision{report.other, collider}); break;
        }
    }
}

}  // namespace brenko
