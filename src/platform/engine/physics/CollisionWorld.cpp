#include "platform/engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

namespace {

// Half the height of every collider's prism: far more than anything in the
// city climbs, so that footprints alone decide who touches whom.
constexpr float kHalfHeight = 50;
// Pairs this close count as touching, so that a body pushed out to a wall
// stays in touch with it instead of leaving and meeting it again.
constexpr float kTouchMetres = 0.01f;
constexpr float kMargin = 0.04f;


// The turn about the vertical axis of a rotation, as the cosine and sine
// of the heading (the forward direction on the ground).
std::pair<float, float> Heading(Quat rotation) {
    if (auto forward = GroundDirection(rotation.Rotate({0, 0, 1}))) return {forward->z, forward->x};
    // Facing straight up or down, it turns the way its right side points.
    Vec3 right = GroundDirection(rotation.Rotate({1, 0, 0})).value_or(Vec3{1, 0, 0});
    return {right.x, -right.z};
}

// Half the box the library keeps for an upright prism of these half extents
// turned to this heading, its contact threshold round it: what its own
// bounds and the world's update would make, without their general case.
btVector3 Reach(float cosine, float sine, Vec3 extents) {
    float c = std::fabs(cosine), s = std::fabs(sine);
    return btVector3(c * extents.x + s * extents.z, extents.y, s * extents.x + c * extents.z) +
           btVector3(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
}

bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

Rigidbody* Moving(Rigidbody* body) { return body && !body->isKinematic ? body : nullptr; }

}  // namespace

// A collider as the library sees it; its object lists it, so that a moved
// object's shapes are found without a look at its other components.
struct CollisionShape {
    Ref<Collider> collider;
    // The collider's own kind, known from its start.
    const BoxCollider* box = nullptr;
    const SphereCollider* sphere = nullptr;
    uint64_t serial = 0;
    Ref<Rigidbody> body;  // the nearest above, as of the last look
    // The prism's half extents it was made with; x is the radius of a disc.
    Vec3 madeWith;
    std::unique_ptr<btConvexInternalShape> form;
    btCollisionObject object;
    bool inWorld = false;
    // Whether `body` is still the nearest above: until the collider or a
    // part above it changes parent, or a body comes on the way.
    bool ownerKnown = false;
    uint64_t lookedAt = 0;
};

struct CollisionWorld::Library {
    // Pairs of shapes on one body, of an object and its parts, or where
    // both sleep are never tested.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!a->isActive() && !b->isActive()) return false;
            const Shape& p = *static_cast<const Shape*>(a->getUserPointer());
            const Shape& q = *static_cast<const Shape*>(b->getUserPointer());
            if (p.body && p.body == q.body) return false;
            return !Related(p.collider->gameObject(), q.collider->gameObject());
        }
    };

    Library() {
        // The fixed tree of statics is tidied one node a step, not a share
        // of its size: a big city must not cost more each step.
        broadphase.m_fupdates = 0;
        // A moving shape's box in the tree reaches half its size ahead, so
        // that the tree is searched again only every few steps.
        broadphase.setVelocityPrediction(1);
    }

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    uint64_t steps = 0;
};

CollisionWorld::CollisionWorld()
    : library_(std::make_unique<Library>()), bodyType_(Rigidbody::describe()) {}

CollisionWorld::~CollisionWorld() = default;

void CollisionWorld::CountCollider(GameObject* from, int change) {
    for (GameObject* o = from; o; o = o->parent()) o->collidersBelow_ += change;
}

void CollisionWorld::Add(Collider& collider) {
    auto [at, made] = shapes_.try_emplace(&collider);
    if (!made) return;
    at->second = std::make_unique<Shape>();
    Shape& shape = *at->second;
    shape.collider = &collider;
    shape.box = dynamic_cast<const BoxCollider*>(&collider);
    shape.sphere = dynamic_cast<const SphereCollider*>(&collider);
    shape.serial = collider.serial();
    shape.object.setUserPointer(&shape);
    bySerial_[shape.serial] = &shape;
    collider.gameObject()->shapes_.push_back(&shape);
    CountCollider(collider.gameObject(), 1);
    Moved(*collider.gameObject());
}

void CollisionWorld::Remove(Collider& collider) {
    auto at = shapes_.find(&collider);
    if (at == shapes_.end()) return;
    if (at->second->inWorld) library_->world.removeCollisionObject(&at->second->object);
    std::erase(awake_, at->second.get());
    bySerial_.erase(at->second->serial);
    std::erase(collider.gameObject()->shapes_, at->second.get());
    shapes_.erase(at);
    CountCollider(collider.gameObject(), -1);
}

void CollisionWorld::Moved(GameObject& object) {
    if (object.collidersBelow_ > 0 && (moved_.empty() || moved_.back().get() != &object)) moved_.push_back(&object);
}

void CollisionWorld::Reparented(GameObject& object) {
    if (object.collidersBelow_ <= 0) return;
    for (auto& component : object.components())
        if (auto at = shapes_.find(component.get()); at != shapes_.end()) at->second->ownerKnown = false;
    for (GameObject* child : object.children()) Reparented(*child);
    Moved(object);
}

Rigidbody* CollisionWorld::NearestBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->isBehaviour() && c->typeInfo().Is(bodyType_)) return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

CollisionWorld::Shape* CollisionWorld::Registered(uint64_t serial) const {
    auto at = bySerial_.find(serial);
    return at == bySerial_.end() ? nullptr : at->second;
}

void CollisionWorld::Step(std::vector<Physics::Report>& reports) {
    ++library_->steps;
    for (Shape* shape : awake_) SetAwake(*shape, false);
    awake_.clear();
    syncing_.swap(moved_);
    for (GameObject* o : syncing_)
        if (o) Sync(*o);
    syncing_.clear();
    btDbvtBroadphase& broadphase = library_->broadphase;
    broadphase.calculateOverlappingPairs(&library_->dispatcher);
    library_->dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(),
                                                   library_->world.getDispatchInfo(), &library_->dispatcher);
    FindTouches();
    Report(reports);
    touching_.swap(found_);
}

// The object's colliders and those under it, down the branches that hold any.
void CollisionWorld::Sync(GameObject& object) {
    for (Shape* shape : object.shapes_)
        if (shape->lookedAt != library_->steps) Update(*shape);
    int below = object.collidersBelow_ - int(object.shapes_.size());
    for (GameObject* child : object.children()) {
        if (below <= 0) return;
        if (child->collidersBelow_ <= 0) continue;
        below -= child->collidersBelow_;
        Sync(*child);
    }
}

// The shape where its collider now is, as big as it now is, on the body now
// above it. A shape with no size or no place stays out of the world.
void CollisionWorld::Update(Shape& shape) {
    Collider& collider = *shape.collider;
    GameObject& object = *collider.gameObject();
    shape.lookedAt = library_->steps;
    if (!shape.ownerKnown) shape.body = NearestBody(object);
    shape.ownerKnown = true;
    Vec3 extents;
    if (shape.sphere) extents = {shape.sphere->radius, kHalfHeight, shape.sphere->radius};
    else if (shape.box) extents = {shape.box->size.x / 2, kHalfHeight, shape.box->size.z / 2};
    Pose pose = object.transform.WorldPose();
    Vec3 centre = pose.position + pose.rotation.Rotate(collider.center);
    btCollisionWorld& world = library_->world;
    bool usable = extents.x > 0 && extents.z > 0 && std::isfinite(extents.x) && std::isfinite(extents.z) &&
                  Finite(centre) && Finite({pose.rotation.x, pose.rotation.y, pose.rotation.z});
    if (shape.inWorld && (!usable || !(extents == shape.madeWith))) {
        world.removeCollisionObject(&shape.object);
        shape.inWorld = false;
    }
    if (!usable) return;
    if (!shape.inWorld) {
        btVector3 half(extents.x, extents.y, extents.z);
        if (shape.sphere) shape.form = std::make_unique<btCylinderShape>(half);
        else shape.form = std::make_unique<btBoxShape>(half);
        shape.form->setMargin(std::min({kMargin, extents.x / 2, extents.z / 2}));
        shape.madeWith = extents;
        shape.object.setCollisionShape(shape.form.get());
    }
    auto [cosine, sine] = Heading(pose.rotation);
    btTransform placed(btMatrix3x3(cosine, 0, sine, 0, 1, 0, -sine, 0, cosine), btVector3(centre.x, 0, centre.z));
    shape.object.setWorldTransform(placed);
    bool onBody = shape.body;
    int group = onBody ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    int mask = onBody ? btBroadphaseProxy::AllFilter : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (!shape.inWorld) {
        world.addCollisionObject(&shape.object, group, mask);
        shape.inWorld = true;
    } else {
        btBroadphaseProxy* proxy = shape.object.getBroadphaseHandle();
        proxy->m_collisionFilterGroup = group;
        proxy->m_collisionFilterMask = mask;
        btVector3 reach = Reach(cosine, sine, extents);
        library_->broadphase.setAabb(proxy, placed.getOrigin() - reach, placed.getOrigin() + reach,
                                     &library_->dispatcher);
    }
    SetAwake(shape, true);
    awake_.push_back(&shape);
}

void CollisionWorld::SetAwake(Shape& shape, bool awake) {
    shape.object.forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
}

namespace {

struct Contact {
    float distance = 0;
    btVector3 normal{0, 0, 0};  // towards the first of the pair
};

// The deepest point of a pair, or none closer than touching.
bool Deepest(const btPersistentManifold& manifold, Contact& contact) {
    bool found = false;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= kTouchMetres || (found && point.getDistance() >= contact.distance)) continue;
        contact = {point.getDistance(), point.m_normalWorldOnB};
        found = true;
    }
    return found;
}

}  // namespace

// The pairs touching now, in the order their colliders were made; solid
// pairs that overlap are pushed apart in that order.
void CollisionWorld::FindTouches() {
    struct Found {
        Touch touch;
        Shape *first, *second;
        Contact contact;
    };
    std::vector<Found> found;
    btDispatcher& dispatcher = library_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        Contact contact;
        if (!Deepest(manifold, contact)) continue;
        auto* a = static_cast<Shape*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<Shape*>(manifold.getBody1()->getUserPointer());
        if (!a->collider || !b->collider) continue;
        // The normal points from the manifold's second body to its first.
        if (a->serial > b->serial) {
            std::swap(a, b);
            contact.normal = -contact.normal;
        }
        bool trigger = a->collider->isTrigger || b->collider->isTrigger;
        bool reported = trigger ? (a->body || b->body) : (Moving(a->body) || Moving(b->body));
        if (reported) found.push_back({{a->serial, b->serial, trigger}, a, b, contact});
    }
    std::sort(found.begin(), found.end(), [](const Found& p, const Found& q) { return p.touch < q.touch; });
    found_.clear();
    for (const Found& f : found) {
        found_.push_back(f.touch);
        if (!f.touch.trigger && f.contact.distance < 0) {
            float normal[3] = {f.contact.normal.x(), f.contact.normal.y(), f.contact.normal.z()};
            Resolve(*f.first, *f.second, f.contact.distance, normal);
        }
    }
}

// Pushes `a` and `b` apart along the ground by how deep they overlap,
// shared by their masses (a static or kinematic side does not give way),
// and takes away the speed with which they close.
void CollisionWorld::Resolve(Shape& a, Shape& b, float distance, const float normal[3]) {
    Rigidbody* p = Moving(a.body);
    Rigidbody* q = Moving(b.body);
    float flat = std::hypot(normal[0], normal[2]);
    if ((!p && !q) || flat < 1e-4f) return;
    Vec3 n{normal[0] / flat, 0, normal[2] / flat};
    auto inverseMass = [](Rigidbody* body) { return body ? 1 / std::max(body->mass, 1e-3f) : 0.0f; };
    float ip = inverseMass(p), iq = inverseMass(q), total = ip + iq;
    float depth = -distance / flat;
    if (p) p->transform().SetPosition(p->transform().position() + n * (depth * ip / total));
    if (q) q->transform().SetPosition(q->transform().position() - n * (depth * iq / total));
    Vec3 vp = p ? p->velocity : Vec3{}, vq = q ? q->velocity : Vec3{};
    Vec3 closing = vp - vq;
    float along = closing.x * n.x + closing.z * n.z;
    if (along >= 0) return;
    float impulse = -along / total;
    if (p) p->velocity = p->velocity + n * (impulse * ip);
    if (q) q->velocity = q->velocity - n * (impulse * iq);
}

// Enters for pairs that began touching, exits for trigger pairs that
// stopped while both colliders are still on; each to both objects.
void CollisionWorld::Report(std::vector<Physics::Report>& reports) const {
    auto both = [&](Physics::Report::Kind kind, const Shape& a, const Shape& b) {
        GameObject* first = a.collider->gameObject();
        GameObject* second = b.collider->gameObject();
        reports.push_back({kind, first, second, b.collider});
        reports.push_back({kind, second, first, a.collider});
    };
    for (const Touch& was : touching_) {
        if (std::binary_search(found_.begin(), found_.end(), was) || !was.trigger) continue;
        Shape *a = Registered(was.first), *b = Registered(was.second);
        if (a && b) both(Physics::Report::TriggerExit, *a, *b);
    }
    for (const Touch& now : found_) {
        if (std::binary_search(touching_.begin(), touching_.end(), now)) continue;
        both(now.trigger ? Physics::Report::TriggerEnter : Physics::Report::CollisionEnter, *Registered(now.first),
             *Registered(now.second));
    }
}

}  // namespace brenko
