#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/physics/Physics.h"

namespace brenko {

class Collider;
class Component;
class GameObject;
class Rigidbody;
class TypeInfo;
struct CollisionShape;

// The physics step's half that the collision library does: the switched-on
// colliders as shapes in its broadphase, the ones moved since the last
// step brought up to date, the touching pairs found, solid ones pushed
// apart and the changes in who touches whom queued as reports. The library
// stays inside CollisionWorld.cpp. Main thread only.
class CollisionWorld {
public:
    CollisionWorld();
    ~CollisionWorld();
    CollisionWorld(const CollisionWorld&) = delete;
    CollisionWorld& operator=(const CollisionWorld&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // The object and what is under it are to be looked at by the next step;
    // nothing is done for an object with no collider on or under it.
    void Moved(GameObject& object);
    // The same, and the colliders there may belong to another body now.
    void Reparented(GameObject& object);
    // Brings the moved shapes up to date, resolves the contacts of bodies
    // and appends the reports of pairs that began or stopped touching.
    void Step(std::vector<Physics::Report>& reports);

private:
    struct Library;
    using Shape = CollisionShape;
    struct Touch {
        uint64_t first, second;  // the colliders' serials, the lower first
        bool trigger;
        bool operator<(const Touch& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
        bool operator==(const Touch& other) const { return first == other.first && second == other.second; }
    };

    static void CountCollider(GameObject* from, int change);
    Rigidbody* NearestBody(const GameObject& object) const;
    void Sync(GameObject& object);
    void Update(Shape& shape);
    void SetAwake(Shape& shape, bool awake);
    void Resolve(Shape& a, Shape& b, float distance, const float normal[3]);
    void FindTouches();
    void Report(std::vector<Physics::Report>& reports) const;
    Shape* Registered(uint64_t serial) const;

    // The shapes outlive the library's world, which lets go of them as it ends.
    std::unordered_map<const Component*, std::unique_ptr<Shape>> shapes_;
    std::unique_ptr<Library> library_;
    std::unordered_map<uint64_t, Shape*> bySerial_;
    // The objects to look at in the next step, and those of the step under
    // way; both keep their room from step to step.
    std::vector<Ref<GameObject>> moved_, syncing_;
    // The shapes looked at in the last step: they sleep again unless moved.
    std::vector<Shape*> awake_;
    const TypeInfo& bodyType_;
    std::vector<Touch> touching_, found_;
};

}  // namespace brenko
