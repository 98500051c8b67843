#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ReferenceBoundary.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/CollisionWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

namespace {
}  // namespace

Physics::Physics() : collisions_(std::make_unique<CollisionWorld>()) {}

Physics::~Physics() = default;

void Physics::Enabled(Collider& collider) { collisions_->Add(collider); }
void Physics::Disabled(Collider& collider) { collisions_->Remove(collider); }
void Physics::Moved(GameObject& object) { collisions_->Moved(object); }
void Physics::Reparented(GameObject& object) { collisions_->Reparented(object); }

// Reports queued by handlers during delivery wait for the next step; both
// lists keep their room from frame to frame.
void Physics::Step(Engine& engine, double seconds) {
    MoveBodies(engine, seconds);
    collisions_->Step(queued_);
    delivering_.swap(queued_);
    for (const Report& report : delivering_) Deliver(report);
    delivering_.clear();
}

void Physics::MoveBodies(Engine& engine, double seconds) {
    float dt = float(seconds);
    engine.ForEachLive<Rigidbody>([&](Rigidbody& body) {
        // A sleeping body is passed by before anything else of it is read.
        if (body.asleep_) {
            if (!Stirred(body)) return;
            body.asleep_ = false;
        }
        if (body.gameObject()->activeInHierarchy()) MoveBody(body, dt, engine.log);
    });
}

// A body that the last step left where it was, with no speed, sleeps: the
// step passes it by until something moves it, pushes it, or changes what
// holds it (its gravity, its pose or a parent's). A kinematic body sleeps
// from the step after its last move.
void Physics::MoveBody(Rigidbody& body, float dt, Log& log) {
    if (body.rest_.resting && StillAtRest(body)) return;
    body.rest_.resting = false;
    // A body new to the step takes over the colliders on and under its object.
    if (!body.stepped_) collisions_->Reparented(*body.gameObject());
    else collisions_->Moved(*body.gameObject());
    body.stepped_ = true;
    Transform& t = body.transform();
    if (body.pendingPosition_) t.SetPosition(*std::exchange(body.pendingPosition_, std::nullopt));
    if (body.pendingRotation_) t.SetRotation(*std::exchange(body.pendingRotation_, std::nullopt));
    if (body.isKinematic) {
        body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
        if (!Finite(t.position())) return PutToRest(body, body.lastPosition_, log);
        body.lastPosition_ = t.position();
        Rest(body);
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
    body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
    if (!Finite(p) || !Finite(v)) return PutToRest(body, Finite(pose.position) ? pose.position : body.lastPosition_, log);
    body.velocity = v;
    body.lastPosition_ = p;
    if (!(p == pose.position)) t.SetPose({p, pose.rotation});
    else if (v == Vec3{}) Rest(body);
}

// Where a body's numbers stop being numbers, it stops: once named in the
// log, never passed on to the collisions or to whatever reads its speed.
void Physics::PutToRest(Rigidbody& body, Vec3 at, Log& log) const {
    if (!body.invalidReported_)
        log.Error(body.gameObject()->name + ": its body's speed or position is not a number; it is put to rest");
    body.invalidReported_ = true;
    body.velocity = {};
    body.transform().SetPosition(at);
    Rest(body);
}

// What wakes a sleeping body: a move or force asked of it, or a speed.
bool Physics::Stirred(const Rigidbody& body) {
    return body.pendingPosition_ || body.pendingRotation_ || !(body.pendingAcceleration_ == Vec3{}) ||
           !(body.pendingVelocityChange_ == Vec3{}) || (!body.isKinematic && !(body.velocity == Vec3{}));
}

bool Physics::StillAtRest(const Rigidbody& body) const {
    const Rigidbody::Rest& rest = body.rest_;
    if (Stirred(body) || body.useGravity != rest.useGravity || body.isKinematic != rest.isKinematic ||
        !(gravity == rest.gravity))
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
    Rigidbody::Rest& rest = body.rest_;
    rest.resting = true;
    rest.gravity = gravity;
    rest.useGravity = body.useGravity;
    rest.isKinematic = body.isKinematic;
    rest.chain.clear();
    for (const GameObject* o = body.gameObject(); o; o = o->parent())
        rest.chain.push_back({o->handle(), {o->transform.localPosition, o->transform.localRotation}});
}

void Physics::Deliver(const Report& report) {
    if (!Alive(report.self) || !Alive(report.other)) return;
    Collider* collider = report.otherCollider ? report.otherCollider.get() : report.other->GetComponent<Collider>();
    if (!collider && report.kind != Report::CollisionEnter) return;
    handlers_.clear();
    for (auto& c : report.self->components())
        if (c->isBehaviour() && static_cast<Behaviour*>(c.get())->isActiveAndEnabled())
            handlers_.push_back(static_cast<Behaviour*>(c.get()));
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
