#include "platform/engine/physics/CollisionWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/GameObject.h"
#include "platform/engine/reflection/TypeInfo.h"
#include "platform/engine/physics/BoxCollider.h"
#include "platform/engine/physics/CapsuleCollider.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/physics/SphereCollider.h"

namespace brenko {

namespace {

// Pairs this close count as touching, so that a body pushed out to a wall
// stays in touch with it instead of leaving and meeting it again.
constexpr float kTouchMetres = 0.01f;
constexpr float kMargin = 0.04f;
// A loose body whose lowest point is this close to the ground stands on it.
constexpr float kRestingMetres = 0.05f;
// A collider's side, radius or height beyond this is no shape of the city.
constexpr float kLargestMetres = 1e5f;
// A kinematic shape that moves further than this in one step jumped there
// (put by its transform); it gives nothing it meets a speed.
constexpr float kJumpMetres = 5;
// The library's broadphase groups: the ground meets only loose bodies.
constexpr int kLooseGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kMovingGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kGroundGroup = 64;
// Passes of the driven bodies' contacts after the first, while a push left
// a pair overlapping.
constexpr int kExtraPasses = 3;
// What a library object stands for (its user index).
enum Role { kShapeRole = 1, kLooseRole = 2, kGroundRole = 3 };
// Angular drag of loose bodies, per second, as a phone engine's default.
constexpr float kAngularDrag = 0.05f;

bool Finite(Quat q) { return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z); }
bool Usable(float metres) { return metres > 0 && metres <= kLargestMetres; }

btVector3 Bt(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 Of(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
btQuaternion Bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
Quat Of(const btQuaternion& q) { return {float(q.w()), float(q.x()), float(q.y()), float(q.z())}; }
btTransform Bt(const Pose& pose) { return btTransform(Bt(pose.rotation.Normalized()), Bt(pose.position)); }
Pose Of(const btTransform& t) { return {Of(t.getOrigin()), Of(t.getRotation())}; }

bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* o = a; o; o = o->parent())
        if (o == b) return true;
    for (const GameObject* o = b; o; o = o->parent())
        if (o == a) return true;
    return false;
}

// The per-second drag of a phone engine's body, v / (1 + drag t) each step
// of `step` seconds, as the library's damping: its share of the speed lost
// in a second.
float Damping(float drag, double step) {
    if (!(drag > 0)) return 0;
    return float(std::clamp(1 - std::pow(1 + drag * step, -1 / step), 0.0, 1.0));
}

}  // namespace

// A collider as the library sees it: its own solid in the world (static,
// or kinematic on a body), or a part of a loose body's solid.
struct CollisionShape {
    Ref<Collider> collider;
    // The collider's own kind, known from its start.
    const BoxCollider* box = nullptr;
    const SphereCollider* sphere = nullptr;
    const CapsuleCollider* capsule = nullptr;
    uint64_t serial = 0;
    Ref<Rigidbody> body;  // the nearest above, as of the last look
    // The sizes its form was made with: a box's sides, a sphere's radius,
    // a capsule's radius and height.
    Vec3 madeWith;
    std::unique_ptr<btConvexInternalShape> form;
    std::unique_ptr<btRigidBody> object;
    bool inWorld = false;
    bool trigger = false;  // as added to the world
    // Whether `body` is still the nearest above: until the collider or a
    // part above it changes parent, or a body comes on the way.
    bool ownerKnown = false;
    uint64_t lookedAt = 0;
    bool listed = false;  // in the frame's awake list
    // The loose body whose solid this is a part of.
    LooseBody* loose = nullptr;
};

// A loose body as the library's rigid body: a compound of the solid
// colliders on its object, about their middle.
struct LooseBody {
    Ref<Rigidbody> body;
    std::vector<CollisionShape*> parts;
    std::vector<const btConvexInternalShape*> forms;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    Vec3 middle;  // in the object's frame
    // The object's pose as the library last left it, and the velocity it
    // gave the component.
    Pose written;
    Vec3 writtenVelocity;
    Vec3 gravity;
    float mass = 0, drag = -1;
    bool freeze = false;
    bool awake = false;
    float halfSmallest = 0;
};

struct CollisionWorld::Library {
    // Pairs of shapes on one body, of an object and its parts, or where
    // both sleep are never tested.
    struct Dispatcher : btCollisionDispatcher {
        using btCollisionDispatcher::btCollisionDispatcher;
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            if (!a->isActive() && !b->isActive()) return false;
            const GameObject* p = ObjectOf(a);
            const GameObject* q = ObjectOf(b);
            if (p && q) {
                if (BodyOf(a) && BodyOf(a) == BodyOf(b)) return false;
                if (Related(p, q)) return false;
            }
            return btCollisionDispatcher::needsCollision(a, b);
        }
    };

    static const GameObject* ObjectOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kShapeRole) {
            const Collider* c = static_cast<const CollisionShape*>(o->getUserPointer())->collider;
            return c ? c->gameObject() : nullptr;
        }
        if (o->getUserIndex() == kLooseRole) {
            const Rigidbody* body = static_cast<const LooseBody*>(o->getUserPointer())->body;
            return body ? body->gameObject() : nullptr;
        }
        return nullptr;
    }
    static const Rigidbody* BodyOf(const btCollisionObject* o) {
        if (o->getUserIndex() == kShapeRole) return static_cast<const CollisionShape*>(o->getUserPointer())->body;
        if (o->getUserIndex() == kLooseRole) return static_cast<const LooseBody*>(o->getUserPointer())->body;
        return nullptr;
    }

    Library() {
        // A moving shape's box in the tree reaches half its size ahead, so
        // that the tree is searched again only every few steps.
        broadphase.setVelocityPrediction(1);
        // Only what moved has its box brought up to date.
        world.setForceUpdateAllAabbs(false);
        ground.setCollisionShape(&plane);
        ground.setUserIndex(kGroundRole);
        ground.setFriction(0.8f);
        ground.setRollingFriction(1);
        world.addCollisionObject(&ground, kGroundGroup, kLooseGroup);
        ground.forceActivationState(ISLAND_SLEEPING);
    }
    ~Library() { world.removeCollisionObject(&ground); }

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btStaticPlaneShape plane{btVector3(0, 1, 0), 0};
    btCollisionObject ground;
    uint64_t steps = 0;
    double substep = 1.0 / 120;
};

CollisionWorld::CollisionWorld()
    : library_(std::make_unique<Library>()), bodyType_(Rigidbody::describe()) {}

CollisionWorld::~CollisionWorld() {
    for (auto& [body, loose] : loose_)
        if (loose->rigid) library_->world.removeRigidBody(loose->rigid.get());
    for (auto& [collider, shape] : shapes_)
        if (shape->inWorld) library_->world.removeRigidBody(shape->object.get());
}

CollisionWorld::Node* CollisionWorld::Find(const GameObject& object) {
    uint32_t index = object.handle().index;
    if (index >= nodes_.size() || !(nodes_[index].id == object.handle())) return nullptr;
    return &nodes_[index];
}

const CollisionWorld::Node* CollisionWorld::Find(const GameObject& object) const {
    return const_cast<CollisionWorld*>(this)->Find(object);
}

CollisionWorld::Node& CollisionWorld::Make(const GameObject& object) {
    uint32_t index = object.handle().index;
    if (index >= nodes_.size()) nodes_.resize(std::max<size_t>(index + 1, nodes_.size() * 2));
    Node& node = nodes_[index];
    if (!(node.id == object.handle())) node = Node{object.handle()};
    return node;
}

void CollisionWorld::Count(GameObject* from, int change) {
    for (GameObject* o = from; o; o = o->parent()) Make(*o).below += change;
}

void CollisionWorld::SetWorld(Vec3 gravity, float groundFriction, float groundBounciness, double substep) {
    library_->world.setGravity(Bt(gravity));
    library_->ground.setFriction(groundFriction);
    library_->ground.setRestitution(groundBounciness);
    library_->substep = substep;
}

void CollisionWorld::Add(Collider& collider) {
    auto [at, made] = shapes_.try_emplace(&collider);
    if (!made) return;
    at->second = std::make_unique<Shape>();
    Shape& shape = *at->second;
    shape.collider = &collider;
    shape.box = dynamic_cast<const BoxCollider*>(&collider);
    shape.sphere = dynamic_cast<const SphereCollider*>(&collider);
    shape.capsule = dynamic_cast<const CapsuleCollider*>(&collider);
    shape.serial = collider.serial();
    bySerial_[shape.serial] = &shape;
    GameObject& object = *collider.gameObject();
    Make(object).shapes.push_back(&shape);
    Count(&object, 1);
    Moved(object);
}

void CollisionWorld::Remove(Collider& collider) {
    auto at = shapes_.find(&collider);
    if (at == shapes_.end()) return;
    Shape& shape = *at->second;
    if (shape.loose) Release(*shape.loose);
    TakeOut(shape);
    std::erase(awake_, &shape);
    bySerial_.erase(shape.serial);
    GameObject& object = *collider.gameObject();
    if (Node* node = Find(object)) std::erase(node->shapes, &shape);
    shapes_.erase(at);
    Count(&object, -1);
}

void CollisionWorld::Moved(GameObject& object) {
    const Node* node = Find(object);
    if (node && node->below > 0 && (moved_.empty() || moved_.back().get() != &object)) moved_.push_back(&object);
}

void CollisionWorld::Reparented(GameObject& object, GameObject* from) {
    const Node* node = Find(object);
    if (!node || node->below <= 0) return;
    int below = node->below;
    Count(from, -below);
    Count(object.parent(), below);
    Unknown(object);
    Moved(object);
}

// The shapes on and under the object may belong to another body now.
void CollisionWorld::Unknown(GameObject& object) {
    Node* node = Find(object);
    if (!node || node->below <= 0) return;
    for (Shape* shape : node->shapes) shape->ownerKnown = false;
    for (GameObject* child : object.children()) Unknown(*child);
}

Rigidbody* CollisionWorld::NearestBody(const GameObject& object) const {
    for (const GameObject* o = &object; o; o = o->parent())
        for (auto& c : o->components())
            if (!c->isBehaviour() && c->typeInfo().Is(bodyType_)) return static_cast<Rigidbody*>(c.get());
    return nullptr;
}

bool CollisionWorld::IsLoose(const Rigidbody* body) const { return body && loose_.count(body); }

// The body that a contact pushes out by the engine's model: a driven or
// point body's, not a kinematic or loose one.
Rigidbody* CollisionWorld::Pushable(const Shape& shape) const {
    Rigidbody* body = shape.body;
    return body && !body->isKinematic && !IsLoose(body) ? body : nullptr;
}

CollisionWorld::Shape* CollisionWorld::Registered(uint64_t serial) const {
    auto at = bySerial_.find(serial);
    return at == bySerial_.end() ? nullptr : at->second;
}

float CollisionWorld::HalfSmallestSize(const Rigidbody& body) const {
    const Node* node = Find(*body.gameObject());
    float smallest = 0;
    if (!node) return 0;
    for (const Shape* shape : node->shapes) {
        if (!shape->form || shape->collider->isTrigger) continue;
        Vec3 m = shape->madeWith;
        float size = shape->box ? std::min({m.x, m.y, m.z}) : 2 * m.x;
        smallest = smallest == 0 ? size : std::min(smallest, size);
    }
    return smallest / 2;
}

double CollisionWorld::LooseStepsPerSecond() const {
    double most = 0;
    for (const LooseBody* loose : awakeLoose_)
        if (loose->halfSmallest > 0)
            most = std::max(most, double(loose->rigid->getLinearVelocity().length()) / loose->halfSmallest);
    return most;
}

// --- Loose bodies -----------------------------------------------------------

bool CollisionWorld::TakeLoose(Rigidbody& body, float frameSeconds, Vec3 gravity) {
    auto at = loose_.find(&body);
    LooseBody* loose = at == loose_.end() ? nullptr : at->second.get();
    std::vector<Shape*> parts;
    if (!body.isKinematic && !body.driven)
        if (const Node* node = Find(*body.gameObject()))
            for (Shape* shape : node->shapes)
                if (!shape->collider->isTrigger) parts.push_back(shape);
    if (parts.empty()) {
        if (loose) Release(*loose);
        return false;
    }
    for (Shape* part : parts)
        if (!part->form) {
            bool changed = false;
            if (!MakeForm(*part, changed)) {
                if (loose) Release(*loose);
                return false;
            }
        }
    if (loose) {
        bool same = loose->parts.size() == parts.size();
        for (size_t i = 0; same && i < parts.size(); ++i)
            same = parts[i] == loose->parts[i] && parts[i]->form.get() == loose->forms[i];
        if (!same) {
            Release(*loose);
            loose = nullptr;
        }
    }
    if (!loose) loose = Build(body, std::move(parts));
    btRigidBody& rigid = *loose->rigid;
    // What the component asks of the body since the library last moved it.
    Vec3 change = body.pendingVelocityChange_ + body.pendingAcceleration_ * frameSeconds;
    body.pendingVelocityChange_ = body.pendingAcceleration_ = Vec3{};
    if (!(body.velocity == loose->writtenVelocity) || !(change == Vec3{})) {
        Vec3 v = body.velocity + change;
        if (Finite(v)) rigid.setLinearVelocity(Bt(v));
        loose->writtenVelocity = body.velocity = Finite(v) ? v : Vec3{};
        Wake(*loose);
    }
    Vec3 g = body.useGravity ? gravity : Vec3{};
    if (!(g == loose->gravity)) {
        loose->gravity = g;
        rigid.setGravity(Bt(g));
        Wake(*loose);
    }
    if (body.mass != loose->mass) {
        loose->mass = body.mass;
        float mass = std::isfinite(body.mass) ? std::max(body.mass, 1e-3f) : 1;
        btVector3 inertia(0, 0, 0);
        loose->compound->calculateLocalInertia(mass, inertia);
        rigid.setMassProps(mass, inertia);
        rigid.updateInertiaTensor();
        Wake(*loose);
    }
    if (body.drag != loose->drag) {
        loose->drag = body.drag;
        rigid.setDamping(Damping(body.drag, library_->substep), Damping(kAngularDrag, library_->substep));
    }
    if (body.freezeRotation != loose->freeze) {
        loose->freeze = body.freezeRotation;
        rigid.setAngularFactor(body.freezeRotation ? 0 : 1);
        if (body.freezeRotation) rigid.setAngularVelocity(btVector3(0, 0, 0));
    }
    return true;
}

// The body's solid colliders on its object as one rigid body of the library,
// about their middle, at the object's pose.
LooseBody* CollisionWorld::Build(Rigidbody& body, std::vector<Shape*> parts) {
    auto made = std::make_unique<LooseBody>();
    LooseBody& loose = *made;
    loose.body = &body;
    loose.parts = std::move(parts);
    Vec3 sum;
    for (Shape* part : loose.parts) sum = sum + part->collider->center;
    loose.middle = sum * (1.0f / float(loose.parts.size()));
    loose.compound = std::make_unique<btCompoundShape>(false, int(loose.parts.size()));
    for (Shape* part : loose.parts) {
        TakeOut(*part);
        std::erase(awake_, part);
        part->listed = false;
        part->loose = &loose;
        part->body = &body;
        part->ownerKnown = true;
        loose.forms.push_back(part->form.get());
        btTransform local(btQuaternion::getIdentity(), Bt(part->collider->center - loose.middle));
        loose.compound->addChildShape(local, part->form.get());
    }
    loose.halfSmallest = HalfSmallestSize(body);
    const Collider& surface = *loose.parts.front()->collider;
    loose.mass = body.mass;
    float mass = std::isfinite(body.mass) ? std::max(body.mass, 1e-3f) : 1;
    btVector3 inertia(0, 0, 0);
    loose.compound->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, loose.compound.get(), inertia);
    info.m_friction = surface.friction;
    info.m_restitution = surface.bounciness;
    info.m_rollingFriction = surface.rollingFriction;
    info.m_spinningFriction = surface.rollingFriction;
    loose.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *loose.rigid;
    rigid.setUserIndex(kLooseRole);
    rigid.setUserPointer(&loose);
    loose.drag = body.drag;
    rigid.setDamping(Damping(body.drag, library_->substep), Damping(kAngularDrag, library_->substep));
    loose.freeze = body.freezeRotation;
    if (body.freezeRotation) rigid.setAngularFactor(0);
    Pose pose = body.transform().WorldPose();
    loose.written = pose;
    rigid.setWorldTransform(Bt(pose.Compose({loose.middle, {}})));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    rigid.setLinearVelocity(Bt(Finite(body.velocity) ? body.velocity : Vec3{}));
    loose.writtenVelocity = body.velocity;
    library_->world.addRigidBody(&rigid, kLooseGroup, btBroadphaseProxy::AllFilter);
    loose.gravity = body.useGravity ? Of(library_->world.getGravity()) : Vec3{};
    rigid.setGravity(Bt(loose.gravity));
    // Still where it stands on the ground, or held up by nothing, it sleeps
    // from the start: it stays exactly where it was put until something
    // touches or moves it.
    btVector3 low, high;
    rigid.getAabb(low, high);
    if (body.velocity == Vec3{} && (loose.gravity == Vec3{} || low.y() <= kRestingMetres))
        rigid.forceActivationState(ISLAND_SLEEPING);
    else
        Wake(loose);
    loose_[&body] = std::move(made);
    return &loose;
}

// Back to the engine's model, or out of the world: its parts become shapes
// of their own again, to be placed at the next step.
void CollisionWorld::Release(LooseBody& loose) {
    library_->world.removeRigidBody(loose.rigid.get());
    std::erase(awakeLoose_, &loose);
    for (Shape* part : loose.parts) {
        part->loose = nullptr;
        part->ownerKnown = false;
        if (Collider* c = part->collider) Moved(*c->gameObject());
    }
    for (auto at = loose_.begin(); at != loose_.end(); ++at)
        if (at->second.get() == &loose) {
            loose_.erase(at);
            return;
        }
}

void CollisionWorld::Teleport(LooseBody& loose, const Pose& pose) {
    btRigidBody& rigid = *loose.rigid;
    rigid.setWorldTransform(Bt(pose.Compose({loose.middle, {}})));
    rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
    library_->world.updateSingleAabb(&rigid);
    loose.written = pose;
    Wake(loose);
}

// Into the awake list; one asleep is woken (one awake keeps its count
// towards sleep).
void CollisionWorld::Wake(LooseBody& loose) {
    if (!loose.rigid->isActive()) loose.rigid->activate(true);
    if (!loose.awake) {
        loose.awake = true;
        awakeLoose_.push_back(&loose);
    }
}

// The poses the library gave the awake loose bodies, onto their objects;
// those it put to sleep leave the awake list.
void CollisionWorld::WriteBack() {
    writingBack_ = true;
    for (LooseBody* loose : awakeLoose_) {
        Rigidbody* body = loose->body;
        if (!body) continue;
        Pose pose = Of(loose->rigid->getWorldTransform()).Compose({Vec3{} - loose->middle, {}});
        if (!Finite(pose.position) || !Finite(pose.rotation)) continue;
        Transform& t = body->transform();
        t.SetPose(pose);
        loose->written = t.WorldPose();
    }
    writingBack_ = false;
    std::erase_if(awakeLoose_, [](LooseBody* loose) {
        if (loose->rigid->isActive() && loose->body) return false;
        loose->awake = false;
        if (Rigidbody* body = loose->body) body->velocity = {};
        loose->writtenVelocity = {};
        return true;
    });
}

bool CollisionWorld::Asleep(const Rigidbody& body) const {
    auto at = loose_.find(&body);
    return at != loose_.end() && !at->second->awake;
}

void CollisionWorld::EndFrame() {
    for (LooseBody* loose : awakeLoose_) {
        Rigidbody* body = loose->body;
        if (!body) continue;
        Vec3 v = Of(loose->rigid->getLinearVelocity());
        body->velocity = loose->writtenVelocity = Finite(v) ? v : Vec3{};
    }
}

// --- The step ---------------------------------------------------------------

void CollisionWorld::Step(double seconds, bool firstOfFrame, std::vector<Physics::Report>& reports) {
    ++library_->steps;
    if (firstOfFrame) {
        for (Shape* shape : awake_) {
            SetAwake(*shape, false);
            shape->listed = false;
        }
        awake_.clear();
    } else {
        // What moved earlier in the frame stays where the broadphase keeps
        // what moves: told again, its box in the library's tree is kept, not
        // moved to the tree of statics and back next frame.
        for (Shape* shape : awake_)
            if (shape->inWorld) library_->world.updateSingleAabb(shape->object.get());
    }
    syncing_.swap(moved_);
    for (GameObject* o : syncing_)
        if (o) Sync(*o);
    syncing_.clear();
    btDiscreteDynamicsWorld& world = library_->world;
    std::erase_if(awakeLoose_, [](LooseBody* loose) {
        if (loose->body) return false;
        loose->awake = false;
        return true;
    });
    lastStepSimulated_ = !awakeLoose_.empty() && seconds > 0;
    if (lastStepSimulated_) {
        world.stepSimulation(btScalar(seconds), 0);
    } else {
        btDbvtBroadphase& broadphase = library_->broadphase;
        broadphase.calculateOverlappingPairs(&library_->dispatcher);
        library_->dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                                       &library_->dispatcher);
    }
    FindTouches();
    WriteBack();
    Report(reports);
    touching_.swap(found_);
}

// The object's colliders and those under it, down the branches that hold any.
void CollisionWorld::Sync(GameObject& object) {
    Node* node = Find(object);
    if (!node) return;
    for (Shape* shape : node->shapes)
        if (shape->lookedAt != library_->steps) Update(*shape);
    int below = node->below - int(node->shapes.size());
    for (GameObject* child : object.children()) {
        if (below <= 0) return;
        const Node* under = Find(*child);
        if (!under || under->below <= 0) continue;
        below -= under->below;
        Sync(*child);
    }
}

// The form of the collider's kind at its present sizes; false for sizes
// that make none (zero, negative, not a number, beyond the city's).
bool CollisionWorld::MakeForm(Shape& shape, bool& changed) {
    Vec3 sizes;
    if (shape.box) sizes = shape.box->size;
    else if (shape.sphere) sizes = {shape.sphere->radius, shape.sphere->radius, shape.sphere->radius};
    else if (shape.capsule) sizes = {shape.capsule->radius, shape.capsule->height, 0};
    else return false;
    bool usable = shape.capsule ? Usable(sizes.x) && Usable(sizes.y) : Usable(sizes.x) && Usable(sizes.y) && Usable(sizes.z);
    if (!usable) return false;
    changed = !shape.form || !(sizes == shape.madeWith);
    if (!changed) return true;
    if (shape.inWorld) TakeOut(shape);
    if (shape.box) {
        shape.form = std::make_unique<btBoxShape>(Bt(sizes * 0.5f));
        shape.form->setMargin(std::min({kMargin, sizes.x / 4, sizes.y / 4, sizes.z / 4}));
    } else if (shape.sphere) {
        shape.form = std::make_unique<btSphereShape>(sizes.x);
    } else {
        // The library's capsule height is that of its middle part.
        float middle = std::max(sizes.y - 2 * sizes.x, 0.0f);
        shape.form = std::make_unique<btCapsuleShape>(sizes.x, middle);
    }
    shape.madeWith = sizes;
    if (shape.object) shape.object->setCollisionShape(shape.form.get());
    return true;
}

// The shape where its collider now is, as big as it now is, on the body now
// above it. A shape with no size or no place stays out of the world.
void CollisionWorld::Update(Shape& shape) {
    Collider& collider = *shape.collider;
    GameObject& object = *collider.gameObject();
    uint64_t last = shape.lookedAt;
    shape.lookedAt = library_->steps;
    if (!shape.ownerKnown) shape.body = NearestBody(object);
    shape.ownerKnown = true;
    bool changed = false;
    Pose pose = object.transform.WorldPose();
    if (!MakeForm(shape, changed) || !Finite(pose.position) || !Finite(pose.rotation)) {
        if (shape.loose) Release(*shape.loose);
        TakeOut(shape);
        return;
    }
    if (LooseBody* loose = shape.loose) {
        if (changed || shape.collider->isTrigger) return Release(*loose);
        Rigidbody* body = loose->body;
        if (body && body->gameObject() == &object && !writingBack_) {
            Pose now = body->transform().WorldPose();
            if (!(now.position == loose->written.position) || !(now.rotation == loose->written.rotation))
                Teleport(*loose, now);
        }
        return;
    }
    Vec3 centre = pose.position + pose.rotation.Rotate(collider.center);
    bool onBody = shape.body;
    bool placedBefore = shape.inWorld;
    if (shape.inWorld && (shape.trigger != collider.isTrigger ||
                          shape.object->isStaticObject() == onBody)) TakeOut(shape);
    if (!shape.object) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape.form.get());
        shape.object = std::make_unique<btRigidBody>(info);
        shape.object->setUserIndex(kShapeRole);
        shape.object->setUserPointer(&shape);
    }
    btRigidBody& solid = *shape.object;
    // Kept from the last step that the library simulated, a kinematic
    // shape's last pose gives it its speed; otherwise it starts from here.
    bool continuing = placedBefore && lastStepSimulated_ && last + 1 == library_->steps;
    if (!continuing) solid.setInterpolationWorldTransform(solid.getWorldTransform());
    Place(shape, centre, pose.rotation);
    if (!shape.inWorld) {
        int flags = solid.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                  btCollisionObject::CF_KINEMATIC_OBJECT |
                                                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
        flags |= onBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (collider.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        solid.setCollisionFlags(flags);
        solid.setFriction(collider.friction);
        solid.setRestitution(collider.bounciness);
        solid.setRollingFriction(collider.rollingFriction);
        solid.setInterpolationWorldTransform(solid.getWorldTransform());
        shape.trigger = collider.isTrigger;
        int group = onBody ? kMovingGroup : kStaticGroup;
        int mask = onBody ? (kLooseGroup | kStaticGroup | kMovingGroup) : (kLooseGroup | kMovingGroup);
        library_->world.addRigidBody(&solid, group, mask);
        shape.inWorld = true;
    } else {
        btVector3 step = solid.getWorldTransform().getOrigin() - solid.getInterpolationWorldTransform().getOrigin();
        if (step.length() > kJumpMetres) solid.setInterpolationWorldTransform(solid.getWorldTransform());
        library_->world.updateSingleAabb(&solid);
    }
    SetAwake(shape, true);
    if (!shape.listed) awake_.push_back(&shape);
    shape.listed = true;
}

void CollisionWorld::Place(Shape& shape, Vec3 centre, Quat rotation) {
    shape.object->setWorldTransform(btTransform(Bt(rotation.Normalized()), Bt(centre)));
}

void CollisionWorld::TakeOut(Shape& shape) {
    if (!shape.inWorld) return;
    library_->world.removeRigidBody(shape.object.get());
    shape.inWorld = false;
}

void CollisionWorld::SetAwake(Shape& shape, bool awake) {
    if (!shape.object) return;
    shape.object->forceActivationState(awake ? ACTIVE_TAG : ISLAND_SLEEPING);
    if (!awake) {
        shape.object->setLinearVelocity(btVector3(0, 0, 0));
        shape.object->setAngularVelocity(btVector3(0, 0, 0));
    }
}

// --- Contacts -----------------------------------------------------------------

namespace {

struct Contact {
    float distance = 0;
    btVector3 normal{0, 0, 0};  // towards the first of the pair
    int index0 = -1, index1 = -1;
};

// The deepest point of a pair, or none closer than touching.
bool Deepest(const btPersistentManifold& manifold, Contact& contact) {
    bool found = false;
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() >= kTouchMetres || (found && point.getDistance() >= contact.distance)) continue;
        contact = {point.getDistance(), point.m_normalWorldOnB, point.m_index0, point.m_index1};
        found = true;
    }
    return found;
}

// The deepest point of a pair asked anew, after a push.
struct PairQuery : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* first = nullptr;
    Contact contact;
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float distance = point.getDistance();
        if (found && distance >= contact.distance) return 0;
        btVector3 normal = a->getCollisionObject() == first ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        contact = {distance, normal, -1, -1};
        found = true;
        return 0;
    }
};

}  // namespace

// A pair that a push took apart, to be looked at again.
struct CollisionWorld::Pushed {
    Shape* first;
    Shape* second;
};

// The pairs touching now, in the order their colliders were made; solid
// pairs of driven bodies that overlap are pushed apart in that order, then
// again while a push left them overlapping. A sleeping loose body that a
// moving solid touches wakes.
void CollisionWorld::FindTouches() {
    struct Found {
        Touch touch;
        Shape *first, *second;
        Contact contact;
    };
    std::vector<Found> found;
    btDispatcher& dispatcher = library_->dispatcher;
    auto shapeOf = [](const btCollisionObject* o, int index) -> Shape* {
        if (o->getUserIndex() == kShapeRole) return static_cast<Shape*>(o->getUserPointer());
        if (o->getUserIndex() != kLooseRole) return nullptr;
        const LooseBody& loose = *static_cast<const LooseBody*>(o->getUserPointer());
        return loose.parts[index >= 0 && size_t(index) < loose.parts.size() ? size_t(index) : 0];
    };
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        Contact contact;
        if (!Deepest(manifold, contact)) continue;
        const btCollisionObject* p = manifold.getBody0();
        const btCollisionObject* q = manifold.getBody1();
        // A loose body that the library woke, or that a moving solid touches.
        for (auto [self, other] : {std::pair{p, q}, std::pair{q, p}}) {
            if (self->getUserIndex() != kLooseRole) continue;
            auto& loose = *static_cast<LooseBody*>(self->getUserPointer());
            bool stirred = other->isActive() && other->getUserIndex() != kGroundRole &&
                           !(other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
            if (self->isActive() || stirred) Wake(loose);
        }
        Shape* a = shapeOf(p, contact.index0);
        Shape* b = shapeOf(q, contact.index1);
        if (!a || !b || !a->collider || !b->collider) continue;
        // The normal points from the manifold's second body to its first.
        if (a->serial > b->serial) {
            std::swap(a, b);
            contact.normal = -contact.normal;
        }
        bool trigger = a->collider->isTrigger || b->collider->isTrigger;
        auto nonKinematic = [](const Shape& s) { return s.body && !s.body->isKinematic; };
        bool reported = trigger ? (a->body || b->body) : (nonKinematic(*a) || nonKinematic(*b));
        if (reported) found.push_back({{a->serial, b->serial, trigger}, a, b, contact});
    }
    std::sort(found.begin(), found.end(), [](const Found& p, const Found& q) { return p.touch < q.touch; });
    found_.clear();
    std::vector<Pushed> pushed;
    for (const Found& f : found) {
        if (!found_.empty() && found_.back() == f.touch) continue;
        found_.push_back(f.touch);
        if (f.touch.trigger || f.contact.distance >= 0 || f.first->loose || f.second->loose) continue;
        if (!Pushable(*f.first) && !Pushable(*f.second)) continue;
        float normal[3] = {float(f.contact.normal.x()), float(f.contact.normal.y()), float(f.contact.normal.z())};
        Resolve(*f.first, *f.second, f.contact.distance, normal);
        pushed.push_back({f.first, f.second});
    }
    if (pushed.size() > 1) ResolveAgain(pushed);
}

// The pairs pushed apart, asked again with their bodies where the pushes
// left them, while any still overlaps. One push along its own contact
// leaves a pair apart: only bodies pushed by two or more (in a corner,
// between two bodies) are asked again.
void CollisionWorld::ResolveAgain(std::vector<Pushed>& pushed) {
    std::vector<const Rigidbody*> bodies;
    for (const Pushed& pair : pushed)
        for (const Shape* shape : {pair.first, pair.second})
            if (const Rigidbody* body = Pushable(*shape)) bodies.push_back(body);
    std::sort(bodies.begin(), bodies.end());
    auto twice = [&](const Shape* shape) {
        const Rigidbody* body = Pushable(*shape);
        auto [from, to] = std::equal_range(bodies.begin(), bodies.end(), body);
        return body && to - from > 1;
    };
    std::erase_if(pushed, [&](const Pushed& pair) { return !twice(pair.first) && !twice(pair.second); });
    btDiscreteDynamicsWorld& world = library_->world;
    auto place = [&](Shape& shape) {
        if (!shape.inWorld) return;
        const Collider& collider = *shape.collider;
        Pose pose = collider.gameObject()->transform.WorldPose();
        Place(shape, pose.position + pose.rotation.Rotate(collider.center), pose.rotation);
    };
    for (int pass = 0; pass < kExtraPasses && !pushed.empty(); ++pass) {
        std::vector<Pushed> again;
        for (const Pushed& pair : pushed) {
            if (!pair.first->inWorld || !pair.second->inWorld || !pair.first->collider || !pair.second->collider)
                continue;
            place(*pair.first);
            place(*pair.second);
            PairQuery query;
            query.first = pair.first->object.get();
            world.contactPairTest(pair.first->object.get(), pair.second->object.get(), query);
            if (!query.found || query.contact.distance >= -1e-4f) continue;
            const btVector3& n = query.contact.normal;
            float normal[3] = {float(n.x()), float(n.y()), float(n.z())};
            Resolve(*pair.first, *pair.second, query.contact.distance, normal);
            again.push_back(pair);
        }
        pushed.swap(again);
    }
}

// Pushes `a` and `b` apart by how deep they overlap, along the ground when
// the contact leans (the engine's bodies keep to their height), shared by
// their masses (a static, kinematic or loose side does not give way), and
// takes away the speed with which they close.
void CollisionWorld::Resolve(Shape& a, Shape& b, float distance, const float normal[3]) {
    Rigidbody* p = Pushable(a);
    Rigidbody* q = Pushable(b);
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
