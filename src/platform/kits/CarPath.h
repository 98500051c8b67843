#pragma once

#include <vector>

#include "platform/engine/Described.h"
#include "platform/engine/Math.h"

namespace brenko {

class GameObject;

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
// the route from every car already on it (a car that finds no such place is
// not made); they drive at its `cruiseSpeed`. The scene lays routes clear
// of the mission poses, the parked player vehicles and the walking
// character's stations, so traffic that is left alone never meets the
// player.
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

    void Start() override;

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
    // The distances along the route of the cars it drives now.
    std::vector<float> CarDistances() const;

    static const TypeInfo& describe();

private:
    void Measure() const;
    size_t Segments() const;
    bool SpawnOne(std::vector<float>& taken);
    float Gap(float a, float b) const;

    // Route length at each waypoint and the heading of each segment,
    // measured on first use.
    mutable std::vector<float> cumulative_;
    mutable std::vector<Quat> headings_;
};

}  // namespace brenko
