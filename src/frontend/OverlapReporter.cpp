/*
 * Finds pairs of colliders whose ground footprints overlap and queues physics reports when a pair
 * starts or stops touching. Report indexes the usable colliders by serial, tests each mover
 * against them, and compares the pairs found with those of the previous call, kept in touching_.
 * Height plays no part in the test.
 */
#include "frontend/OverlapReporter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"
#include "platform/kits/CarController.h"

namespace brenko {

namespace {

// A body must be faster than this to be a mover; a slower one can still be the other half of a
// pair.
constexpr float kMovingMetresPerSecond = 0.5f;

// A collider's footprint on the ground: a centre, two unit axes and the
// half extents along them.
struct Footprint {
    float cx, cz, ax, az, bx, bz, ha, hb;
};

// Expects a collider that Usable accepts, since whatever is not a sphere is cast to a box. A
// sphere becomes a square with half side `radius`, along the world axes.
Footprint FootprintOf(const Collider& collider) {
    Pose pose = collider.gameObject()->transform.WorldPose();
    Vec3 c = pose.position + pose.rotation.Rotate(collider.center);
    if (auto sphere = dynamic_cast<const SphereCollider*>(&collider))
        return {c.x, c.z, 1, 0, 0, 1, sphere->radius, sphere->radius};
    Vec3 size = static_cast<const BoxCollider&>(collider).size;
    Vec3 right = pose.rotation.Rotate({1, 0, 0}), forward = pose.rotation.Rotate({0, 0, 1});
    float rl = std::hypot(right.x, right.z), fl = std::hypot(forward.x, forward.z);
    // An axis pointing almost straight up has no direction on the ground, and normalising it would
    // divide by nearly zero, so the world axes stand in.
    if (rl < 1e-4f || fl < 1e-4f) return {c.x, c.z, 1, 0, 0, 1, size.x / 2, size.z / 2};
    return {c.x, c.z, right.x / rl, right.z / rl, forward.x / fl, forward.z / fl, size.x / 2, size.z / 2};
}

// Half the footprint's extent along a unit axis.
float Reach(const Footprint& f, float x, float z) {
    return f.ha * std::fabs(f.ax * x + f.az * z) + f.hb * std::fabs(f.bx * x + f.bz * z);
}

// Two footprints are apart as soon as their centres lie further apart along one of the axes than
// their reaches added up. With reaches 1 and 2, a distance of 3 still overlaps and 3.1 does not.
bool Overlap(const Footprint& p, const Footprint& q) {
    const float axes[4][2] = {{p.ax, p.az}, {p.bx, p.bz}, {q.ax, q.az}, {q.bx, q.bz}};
    float dx = q.cx - p.cx, dz = q.cz - p.cz;
    for (const auto& axis : axes)
        if (std::fabs(dx * axis[0] + dz * axis[1]) > Reach(p, axis[0], axis[1]) + Reach(q, axis[0], axis[1]))
            return false;
    return true;
}

// Both walks start at the object itself, so this also keeps a mover from being paired with its own
// collider.
bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

bool Usable(const Collider* c) {
    return c && c->isActiveAndEnabled() && (dynamic_cast<const BoxCollider*>(c) || dynamic_cast<const SphereCollider*>(c));
}

// The active player car counts even at rest. It may also turn up among the moving bodies, hence
// the check for duplicates.
std::vector<Collider*> Movers(Engine& engine) {
    std::vector<Collider*> movers;
    auto add = [&](GameObject* o) {
        if (!o) return;
        Collider* c = o->GetComponent<Collider>();
        if (Usable(c) && std::find(movers.begin(), movers.end(), c) == movers.end()) movers.push_back(c);
    };
    if (CarController* car = CarController::activePlayerVehicle.get(); car && car->gameObject()->activeInHierarchy())
        add(car->gameObject());
    for (Rigidbody* body : engine.ComponentsOf<Rigidbody>())
        if (body->gameObject()->activeInHierarchy() && body->velocity.Length() > kMovingMetresPerSecond)
            add(body->gameObject());
    return movers;
}

}  // namespace

void OverlapReporter::Report(Engine& engine) {
    std::map<uint64_t, Collider*> colliders;
    for (Collider* c : engine.ComponentsOf<Collider>())
        if (Usable(c)) colliders[c->serial()] = c;
    std::set<std::pair<uint64_t, uint64_t>> now;
    for (Collider* mover : Movers(engine)) {
        Footprint m = FootprintOf(*mover);
        for (const auto& [serial, other] : colliders) {
            GameObject *a = mover->gameObject(), *b = other->gameObject();
            if (Related(a, b) || !Overlap(m, FootprintOf(*other))) continue;
            std::pair<uint64_t, uint64_t> key = std::minmax(mover->serial(), serial);
            // Two movers meet each other twice, once from each side, and the ordered key lets the
            // second be dropped. The insertion comes first so that a pair already touching is
            // carried into the next call.
            if (!now.insert(key).second || touching_.count(key)) continue;
            bool trigger = mover->isTrigger || other->isTrigger;
            auto kind = trigger ? Physics::Report::TriggerEnter : Physics::Report::CollisionEnter;
            engine.physics.Queue({kind, b, a});
            engine.physics.Queue({kind, a, b});
        }
    }
    // Pairs that stopped touching while both are still shown leave their triggers.
    for (const auto& key : touching_) {
        // A pair with a collider gone or switched off is forgotten without an exit; the check also
        // keeps the lookups below from inserting null entries.
        if (now.count(key) || !colliders.count(key.first) || !colliders.count(key.second)) continue;
        Collider *a = colliders[key.first], *b = colliders[key.second];
        if (!a->isTrigger && !b->isTrigger) continue;
        engine.physics.Queue({Physics::Report::TriggerExit, a->gameObject(), b->gameObject()});
        engine.physics.Queue({Physics::Report::TriggerExit, b->gameObject(), a->gameObject()});
    }
    // Replaced only after the exit pass, which needs the previous pairs.
    touching_ = std::move(now);
}

}  // namespace brenko
