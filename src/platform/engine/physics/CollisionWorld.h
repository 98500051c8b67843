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
struct LooseBody;

// The physics step's half that the collision and dynamics library does
// (Physics.h): the switched-on colliders as solids in its world, the ones
// moved since the last step brought up to date, the loose bodies simulated,
// the touching pairs found, driven bodies pushed out of what they entered
// and the changes in who touches whom queued as reports. It also keeps
// which objects hold colliders, on them and below them, so that a moved
// object with none costs one look. The library stays inside
// CollisionWorld.cpp. Main thread only.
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
    // The same after `object` left `from` for its new parent: the colliders
    // there may belong to another body now.
    void Reparented(GameObject& object, GameObject* from);

    // The world's gravity and the ground's surface for the frame.
    void SetWorld(Vec3 gravity, float groundFriction, float groundBounciness, double substep);
    // Whether `body` is loose (neither kinematic nor driven, with a solid
    // collider on its own object); if so, the library takes it over for the
    // frame: its velocity, the forces asked of it, its gravity and drag.
    // A body that stops being loose is handed back where it is.
    bool TakeLoose(Rigidbody& body, float frameSeconds, Vec3 gravity);
    // Half the smallest size of the solid colliders on `body`'s object; 0
    // for none.
    float HalfSmallestSize(const Rigidbody& body) const;
    // The most steps per second that the awake loose bodies need so that
    // none moves further in one step than half its smallest size.
    double LooseStepsPerSecond() const;

    // One step of `seconds`, the frame's first or a later one: brings the
    // moved shapes up to date, moves the loose bodies, resolves the contacts
    // of driven bodies and appends the reports of pairs that began or
    // stopped touching.
    void Step(double seconds, bool firstOfFrame, std::vector<Physics::Report>& reports);
    // After the frame's steps: the loose bodies' velocities as the library
    // left them, 0 0 0 for those asleep.
    void EndFrame();
    // Whether the library put the loose `body` to sleep.
    bool Asleep(const Rigidbody& body) const;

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
    // What the world knows of an object: how many of its colliders and its
    // parts' it holds, and its own shapes in the order they were added.
    struct Node {
        Handles::Id id;
        int below = 0;
        std::vector<Shape*> shapes{};
    };
    struct Pushed;

    Node* Find(const GameObject& object);
    const Node* Find(const GameObject& object) const;
    Node& Make(const GameObject& object);
    void Count(GameObject* from, int change);
    void Unknown(GameObject& object);
    Rigidbody* NearestBody(const GameObject& object) const;
    bool IsLoose(const Rigidbody* body) const;
    Rigidbody* Pushable(const Shape& shape) const;
    void Sync(GameObject& object);
    void Update(Shape& shape);
    bool MakeForm(Shape& shape, bool& changed);
    void Place(Shape& shape, Vec3 centre, Quat rotation);
    void TakeOut(Shape& shape);
    void SetAwake(Shape& shape, bool awake);
    LooseBody* Build(Rigidbody& body, std::vector<Shape*> parts);
    void Release(LooseBody& loose);
    void Teleport(LooseBody& loose, const Pose& pose);
    void Wake(LooseBody& loose);
    void WriteBack();
    void FindTouches();
    void ResolveAgain(std::vector<Pushed>& pushed);
    void Resolve(Shape& a, Shape& b, float distance, const float normal[3]);
    void Report(std::vector<Physics::Report>& reports) const;
    Shape* Registered(uint64_t serial) const;

    // The shapes outlive the library's world, which lets go of them as it ends.
    std::unordered_map<const Component*, std::unique_ptr<Shape>> shapes_;
    std::unordered_map<const Rigidbody*, std::unique_ptr<LooseBody>> loose_;
    std::unique_ptr<Library> library_;
    std::unordered_map<uint64_t, Shape*> bySerial_;
    // By the objects' handle index.
    std::vector<Node> nodes_;
    // The objects to look at in the next step, and those of the step under
    // way; both keep their room from step to step.
    std::vector<Ref<GameObject>> moved_, syncing_;
    // The shapes looked at in this frame: they sleep again from the next
    // frame's first step unless moved.
    std::vector<Shape*> awake_;
    // The loose bodies the library moves, in the order they woke.
    std::vector<LooseBody*> awakeLoose_;
    const TypeInfo& bodyType_;
    std::vector<Touch> touching_, found_;
    bool writingBack_ = false;
    bool lastStepSimulated_ = false;
};

}  // namespace brenko
