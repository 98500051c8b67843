#pragma once

#include <vector>

#include "platform/engine/core/Described.h"
#include "platform/engine/maths/Math.h"

namespace brenko {

class Collider;
class GameObject;
class TrafficMover;

// The city population kit's car path: a road route of waypoints (in the
// path object's own frame, driven in order; a loop runs from the last back
// to the first) and the traffic that drives it. Its traffic are its child objects whose
// `PathFollower` names this path.
//
// Contract (main thread, game time): when the path first runs (Start) and
// at each Spawn, it creates traffic of its own: copies of its car templates,
// picked and placed by the engine's seeded Random, so one seed gives one
// city. A spawn adds max(1, round(spawnDensity x route length)) cars, never
// more than `maxCars` in its traffic, each at least `spacing` metres along
// the route from every car already on it, where nothing stands within half
// of `spacing` along its lane (tried at random places, then in the middle of
// the widest gap; a car that finds no such place is not made); they drive at its `cruiseSpeed`. The scene lays routes clear
// of the mission poses, the parked player vehicles and the walking
// character's stations, so traffic that is left alone never meets the
// player.
//
// The path drives its traffic (every mover whose follower names it) each
// frame while the route comes within `nearMetres` of a shown entry of
// `viewers`, or while none of them is shown, and looks again every
// `kNearFrames` frames. Farther away its traffic rests, the path looking
// again every `kFarLookSeconds` of game time (the paths taking turns), and
// once near it drives on by the time it rested, so the cars are where they
// would have been. A frame costs what is near the player, not what the
// city holds.
class CarPath : public Described<CarPath> {
public:
    CarPath() = default;
    CarPath(const CarPath& other) = default;

    std::vector<Vec3> waypoints;
    bool loop = true;
    // Cars per metre of route.
    float spawnDensity = 0.01f;
    int maxCars = 6;
    float spacing = 15;
    // The pace of the cars it spawns, metres per second.
    float cruiseSpeed = 8;
    std::vector<Ref<GameObject>> carTemplates;
    // Where the player sees the city from (the walking character, the
    // vehicles they may drive).
    std::vector<Ref<GameObject>> viewers;
    // Beyond what the screen at its closest zoom and the minimap show.
    float nearMetres = 200;

    static constexpr int kNearFrames = 30;
    static constexpr double kFarLookSeconds = 2;

    void Start() override;
    void OnEnable() override;

    void Spawn();
    // What a traffic vehicle left by the player asks for: a thin spawn.
    void SpawnReplacementCar();

    float Length() const;
    // A distance along the route brought into it (around a loop; clamped on
    // an open route).
    float Wrap(float distance) const;
    // On the route at `distance`, facing along it: in the world, and in the
    // path object's frame (where its own cars stand).
    Pose PoseAt(float distance) const;
    Pose LocalPoseAt(float distance) const;
    // The segment that `distance` (on the route, as Wrap gives it) lies on:
    // `hint` while it still holds, else the next one, else found by search.
    size_t SegmentAt(float distance, size_t hint) const;
    // LocalPoseAt for a distance on the route known to lie on `segment`.
    Pose LocalPoseOn(size_t segment, float distance) const;
    // A mover that drives this path's traffic; called by the mover.
    void Join(TrafficMover& mover);
    // How far the route is clear from `from` on, looked along for up to
    // `metres`: up to the first point, a metre at a time, that something
    // standing comes within half a lane of (a person, a car, an obstacle:
    // a solid collider of a body, or a pedestrian's trigger volume, one
    // with a waypoint mover), as the path last looked for them (as it
    // drives its traffic, and as it spawns); the colliders of `own` and
    // its children are left out. Infinity when nothing stands there.
    float ClearAlong(float from, float metres, const GameObject* own) const;
    // The distances along the route of the cars it drives now.
    std::vector<float> CarDistances() const;

    static const TypeInfo& describe();

private:
    void Measure() const;
    size_t Segments() const;
    bool SpawnOne(std::vector<float>& taken);
    bool Free(float distance, const std::vector<float>& taken) const;
    bool Place(float distance, std::vector<float>& taken);
    float MiddleOfWidestGap(std::vector<float> taken) const;
    float Gap(float a, float b) const;
    Sequence DriveTraffic();
    void DriveMovers();
    // Far from every viewer its traffic stands, and costs the physics step nothing.
    void ParkMovers();
    bool SeenFromNear() const;
    void KeepOwnMovers();
    void FindStanders();

    // Route length at each waypoint, the heading of each segment and a
    // circle (in the path's frame) holding the route, measured on first use.
    mutable std::vector<float> cumulative_;
    mutable std::vector<Quat> headings_;
    mutable Vec3 centre_;
    mutable float reach_ = 0;

    // The movers that joined; a copy of the path starts with none, its own
    // traffic joins it.
    struct Movers {
        std::vector<Ref<TrafficMover>> list;
        Movers() = default;
        Movers(const Movers&) {}
        Movers& operator=(const Movers&) { return list.clear(), *this; }
    };
    Movers movers_;

    // What stood near the route when the path last looked, with the middle
    // and the reach of each footprint.
    struct Stander {
        Ref<Collider> collider;
        Vec3 centre;
        float radius;
    };
    std::vector<Stander> standers_;
    double standersFoundAt_ = -1e9;
};

}  // namespace brenko
