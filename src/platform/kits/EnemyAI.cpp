#include "platform/kits/EnemyAI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/core/Describe.h"
#include "platform/engine/runtime/Engine.h"
#include "platform/engine/core/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/kits/Health.h"

namespace brenko {

namespace {

constexpr double kClockSlack = 1e-6;
// How far ahead it looks for a wall, how wide it is, how far round it
// looks for buildings and how far it walks before it looks again.
constexpr float kLookAheadMetres = 2.5f;
constexpr float kBodyRadius = 0.5f;
constexpr float kWallSearchMetres = 40;
constexpr float kWallSearchAgainMetres = 15;
// The headings it tries round a wall, from straight on to nearly back.
constexpr float kTurnSteps[] = {0, 45, 90, 135};
// A turn smaller than this (2 degrees) leaves its heading as it is.
constexpr float kFacingSlackCosine = 0.99939f;

Vec3 Turned(Vec3 heading, float degrees) {
    float a = degrees / kDegreesPerRadian, c = std::cos(a), s = std::sin(a);
    return {heading.x * c + heading.z * s, 0, heading.z * c - heading.x * s};
}

// Whether the ground segment from `from` along `way` meets the box, grown
// by `margin` on each side (a slab test in the box's own frame).
bool SegmentMeetsBox(Vec3 from, Vec3 way, const BoxCollider& box, float margin) {
    Pose pose = box.transform().WorldPose();
    Quat inverse = pose.rotation.Inverse();
    Vec3 start = inverse.Rotate(from - pose.rotation.Rotate(box.center) - pose.position);
    Vec3 step = inverse.Rotate(way);
    float enter = 0, leave = 1;
    const float starts[2] = {start.x, start.z}, steps[2] = {step.x, step.z};
    const float halves[2] = {box.size.x / 2 + margin, box.size.z / 2 + margin};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(steps[axis]) < 1e-6f) {
            if (std::fabs(starts[axis]) > halves[axis]) return false;
            continue;
        }
        float t0 = (-halves[axis] - starts[axis]) / steps[axis];
        float t1 = (halves[axis] - starts[axis]) / steps[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

}  // namespace

bool EnemyAI::alive() const {
    const Health* health = GetComponent<Health>();
    return !health || !health->dead();
}

EnemyAI::State EnemyAI::state() const { return alive() ? state_ : State::Dead; }

const char* EnemyAI::NameOf(State state) {
    switch (state) {
        case State::Idle: return "idle";
        case State::Chase: return "chase";
        case State::Attack: return "attack";
        case State::Dead: return "dead";
    }
    return "idle";
}

// The body keeps the engine's walking model (Physics.h).
void EnemyAI::Awake() {
    if (auto* body = GetComponent<Rigidbody>()) body->driven = true;
    parts_.reset();
    victimId_ = {};
    victimHealth_ = {};
}

void EnemyAI::Update() {
    if (!parts_) FindParts();
    Health* own = parts_->health;
    if (own && own->dead()) {
        LieDown();
        return;
    }
    if (fightHeld && fightHeld()) {
        Halt();
        return;
    }
    Health* health = VictimHealth();
    if (!health || health->dead()) {
        Stand();
        return;
    }
    Pose pose = transform().WorldPose();
    Vec3 way = Flat(health->transform().position() - pose.position);
    float distance = way.Length();
    if (distance > sightRange) Stand();
    else if (distance > attackRange) Chase(pose, way * (1 / distance));
    else Attack(pose, way, *health);
}

void EnemyAI::FindParts() {
    parts_ = Parts{GetComponent<Health>(), GetComponent<Rigidbody>(), GetComponent<Collider>()};
}

// The target's health while the target is shown; looked up again only when
// the target changes.
Health* EnemyAI::VictimHealth() {
    GameObject* victim = target;
    if (!victim || !victim->activeInHierarchy()) return nullptr;
    if (!(victim->handle() == victimId_)) {
        victimId_ = victim->handle();
        victimHealth_ = victim->GetComponent<Health>();
    }
    return victimHealth_;
}

void EnemyAI::Halt() {
    if (Rigidbody* body = parts_->body; body && !(body->velocity == Vec3{})) body->velocity = {};
}

void EnemyAI::Stand() {
    state_ = State::Idle;
    Halt();
}

// Once, on the first frame it is seen dead: it drops where it stood.
void EnemyAI::LieDown() {
    state_ = State::Dead;
    if (laidDown_) return;
    laidDown_ = true;
    Halt();
    if (Collider* collider = parts_->collider) collider->SetEnabled(false);
}

void EnemyAI::Chase(const Pose& pose, Vec3 heading) {
    state_ = State::Chase;
    Vec3 way = SteerRound(pose.position, heading);
    Face(pose, way);
    if (Rigidbody* body = parts_->body) body->velocity = way * speed;
}

void EnemyAI::Attack(const Pose& pose, Vec3 way, Health& victim) {
    state_ = State::Attack;
    Face(pose, way);
    Halt();
    double now = engine().time.time;
    if (now - lastAttack_ < cooldown - kClockSlack) return;
    lastAttack_ = now;
    bool hits = engine().random.Value() < accuracy;
    Vec3 at = victim.transform().position();
    lastShot_ = {now, pose.position, at, hits};
    if (AudioSource* shot = shotSound) {
        float metres = (at - pose.position).Length();
        shot->volume = std::clamp(kShotHeardMetres / std::max(metres, kShotHeardMetres), 0.1f, 1.0f);
        shot->transform().SetPosition(pose.position);
        shot->Play();
    }
    if (!hits) return;
    victim.TakeDamage(damage);
    if (AudioSource* hit = hitSound) hit->Play();
}

// Turned about the vertical to the ground direction `way`; a turn too
// small to see is left undone.
void EnemyAI::Face(const Pose& pose, Vec3 way) {
    float length = way.Length();
    if (length == 0) return;
    Vec3 wanted = way * (1 / length);
    Vec3 forward = pose.rotation.Rotate({0, 0, 1});
    if (forward.x * wanted.x + forward.z * wanted.z > kFacingSlackCosine && std::fabs(forward.y) < 1e-3f) return;
    // The half-angle of the yaw whose forward is `wanted`, without a trig call.
    float halfCos = std::sqrt(std::max(0.0f, (1 + wanted.z) / 2));
    float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - wanted.z) / 2)), wanted.x);
    transform().SetRotation({halfCos, 0, halfSin, 0});
}

// Straight on when the way ahead is clear, else the nearest heading round
// the wall, turning to the side it turned to last.
Vec3 EnemyAI::SteerRound(Vec3 at, Vec3 heading) {
    if (!wallsFound_ || Flat(at - wallsAround_).Length() > kWallSearchAgainMetres) FindWallsNearby(at);
    if (walls_.empty()) return heading;
    for (float step : kTurnSteps) {
        for (float side : {turnSide_, -turnSide_}) {
            Vec3 way = Turned(heading, step * side);
            if (Blocked(at, way)) continue;
            if (step > 0) turnSide_ = side;
            return way;
        }
    }
    return heading;
}

bool EnemyAI::Blocked(Vec3 from, Vec3 heading) const {
    for (const Ref<BoxCollider>& wall : walls_) {
        const BoxCollider* box = wall;
        if (box && box->enabled() && box->gameObject()->activeInHierarchy() &&
            SegmentMeetsBox(from, heading * kLookAheadMetres, *box, kBodyRadius))
            return true;
    }
    return false;
}

void EnemyAI::FindWallsNearby(Vec3 at) {
    walls_.clear();
    wallsAround_ = at;
    wallsFound_ = true;
    engine().ForEachLive<BoxCollider>([&](BoxCollider& box) {
        if (box.isTrigger || box.gameObject()->tag != "Building") return;
        Vec3 centre = box.transform().position();
        float reach = kWallSearchMetres + std::max(box.size.x, box.size.z);
        if (Flat(centre - at).Length() <= reach) walls_.push_back(&box);
    });
}

const TypeInfo& EnemyAI::describe() {
    static const TypeInfo info = TypeBuilder<EnemyAI>("EnemyAI")
        .Field("sightRange", &EnemyAI::sightRange)
        .Field("attackRange", &EnemyAI::attackRange)
        .Field("damage", &EnemyAI::damage)
        .Field("cooldown", &EnemyAI::cooldown)
        .Field("accuracy", &EnemyAI::accuracy)
        .Field("speed", &EnemyAI::speed)
        .Field("target", &EnemyAI::target)
        .Field("hitSound", &EnemyAI::hitSound)
        .Field("shotSound", &EnemyAI::shotSound).MayBeEmpty()
        .Computed("lastShotAt", [](EnemyAI& e) { return e.lastShot().at; })
        .Computed("lastShotHit", [](EnemyAI& e) { return e.lastShot().hit; })
        .Computed("state", [](EnemyAI& e) { return std::string(NameOf(e.state())); })
        .Build();
    return info;
}

}  // namespace brenko
