#include "platform/engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/core/EngineCore.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/core/ReferenceBoundary.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/CollisionWorld.h"
#include "platform/engine/physics/Rigidbody.h"

namespace brenko {

Physics::Physics() : collisions_(std::make_unique<CollisionWorld>()) {}

Physics::~Physics() = default;

void Physics::Enabled(Collider& collider) { collisions_->Add(collider); }
void Physics::Disabled(Collider& collider) { collisions_->Remove(collider); }
void Physics::Moved(GameObject& object) { collisions_->Moved(object); }
void Physics::Reparented(GameObject& object, GameObject* from) { collisions_->Reparented(object, from); }

// Reports queued by handlers during delivery wait for the next frame; both
// lists keep their room from frame to frame.
void Physics::Step(EngineCore& core, double seconds) {
    double step = std::clamp(std::isfinite(substep) ? substep : 1.0 / 120, kShortestSubstep, kLongestSubstep);
    collisions_->SetWorld(gravity, groundFriction, groundBounciness, step);
    BeginBodies(core, seconds);
    int steps = StepsFor(seconds);
    lastSteps_ = steps;
    double each = seconds / steps;
    for (int i = 0; i < steps; ++i) {
        for (const Moving& m : moving_) AdvanceBody(*m.body, float(each), core.log);
        collisions_->Step(each, i == 0, queued_);
    }
    collisions_->EndFrame();
    // A loose body the library put to sleep rests until something stirs it
    // or moves it.
    for (Rigidbody* body : loose_)
        if (collisions_->Asleep(*body)) Rest(*body);
    loose_.clear();
    // A body the frame left where it was, with no speed, rests (the speed
    // is the cheaper look, so it comes first).
    for (const Moving& m : moving_)
        if (m.body->velocity == Vec3{} && m.body->transform().position() == m.start) Rest(*m.body);
    moving_.clear();
    delivering_.swap(queued_);
    for (const Report& report : delivering_) Deliver(report);
    delivering_.clear();
}

// The fewest equal steps no longer than the substep (a thousandth longer
// passes, so that 0.008333 s makes two steps of a frame at 60 frames a
// second), and more while a body would move further in one than half its
// smallest size.
int Physics::StepsFor(double seconds) const {
    if (!(seconds > 0)) return 1;
    double step = std::clamp(std::isfinite(substep) ? substep : 1.0 / 120, kShortestSubstep, kLongestSubstep);
    double perSecond = 1 / step;
    for (const Moving& m : moving_) {
        float half = collisions_->HalfSmallestSize(*m.body);
        if (half > 0) perSecond = std::max(perSecond, double(m.body->velocity.Length()) / half);
    }
    perSecond = std::max(perSecond, collisions_->LooseStepsPerSecond());
    constexpr double kMostSteps = 10000;
    return int(std::clamp(std::ceil(seconds * perSecond * (1 - 1e-3)), 1.0, kMostSteps));
}

void Physics::BeginBodies(EngineCore& core, double seconds) {
    float dt = float(seconds);
    core.ForEachLive<Rigidbody>([&](Rigidbody& body) {
        // A sleeping body is passed by before anything else of it is read.
        if (body.asleep_) {
            if (!Stirred(body)) return;
            body.asleep_ = false;
        }
        if (body.gameObject()->activeInHierarchy()) BeginBody(body, dt, core.log);
    });
}

// A body that the last frame left where it was, with no speed, sleeps: the
// step passes it by until something moves it, pushes it, or changes what
// holds it (its gravity, its pose or a parent's). A kinematic body sleeps
// from the frame after its last move. A loose body is the library's.
void Physics::BeginBody(Rigidbody& body, float dt, Log& log) {
    if (body.rest_.resting && StillAtRest(body)) return;
    body.rest_.resting = false;
    // A body new to the step takes over the colliders on and under its object.
    if (!body.stepped_) collisions_->Reparented(*body.gameObject(), body.gameObject()->parent());
    else collisions_->Moved(*body.gameObject());
    body.stepped_ = true;
    Transform& t = body.transform();
    if (body.pendingPosition_) t.SetPosition(*std::exchange(body.pendingPosition_, std::nullopt));
    if (body.pendingRotation_) t.SetRotation(*std::exchange(body.pendingRotation_, std::nullopt));
    // Nothing below moves the body before it is stepped: its position is read once.
    const Vec3 position = t.position();
    if (body.isKinematic) {
        body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
        if (!Finite(position)) return PutToRest(body, body.lastPosition_, log);
        body.lastPosition_ = position;
        collisions_->TakeLoose(body, dt, gravity);
        Rest(body);
        return;
    }
    Vec3 v = body.velocity + body.pendingVelocityChange_ + body.pendingAcceleration_ * dt;
    if (!Finite(v) || !Finite(position)) {
        body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
        return PutToRest(body, Finite(position) ? position : body.lastPosition_, log);
    }
    body.lastPosition_ = position;
    if (collisions_->TakeLoose(body, dt, gravity)) return loose_.push_back(&body);
    body.pendingAcceleration_ = body.pendingVelocityChange_ = Vec3{};
    body.velocity = v;
    moving_.push_back({&body, position});
}

// One step of the engine's own model: gravity, drag, the ground, the
// velocity.
void Physics::AdvanceBody(Rigidbody& body, float dt, Log& log) {
    if (body.rest_.resting) return;
    Transform& t = body.transform();
    Vec3 v = body.velocity;
    if (body.useGravity) v = v + gravity * dt;
    v = v * (1.0f / (1.0f + body.drag * dt));
    Pose pose = t.WorldPose();
    Vec3 p = pose.position + v * dt;
    if (p.y < 0) {
        p.y = 0;
        v.y = std::max(v.y, 0.0f);
    }
    if (!Finite(p) || !Finite(v)) return PutToRest(body, Finite(pose.position) ? pose.position : body.lastPosition_, log);
    body.velocity = v;
    body.lastPosition_ = p;
    if (!(p == pose.position)) t.SetPose({p, pose.rotation});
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
