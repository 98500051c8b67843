#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/MapLook.h"
#include "frontend/StagedCar.h"
#include "frontend/world3d/Camera3D.h"
#include "frontend/world3d/ModelBatch.h"

namespace brenko {

class Engine;
class GameObject;

// The city and what is shown in it as low-poly models, by the map's looks:
// the ground, the roads with their markings (made once, when the look is
// loaded), districts and parks, buildings at their heights with windows,
// traffic lights, obstacles that fall over, the gate that opens, cars with
// body, cabin, wheels that steer and roll, paint, rims, spoiler, plate and
// lamps, figures that walk, aim, fall and lie, the hands where the hand IK
// puts them, the trigger volumes, the route with the mark at its
// destination, and the guide arrow. Only what
// the camera can see is put in the batch. It keeps how far each figure
// walked and each wheel rolled, and since when each fallen thing is down.
class WorldModels {
public:
    // A storyboard's character, standing at `at` facing `forward`.
    struct StandIn {
        std::string name;
        Vec3 at, forward;
        bool enemy, player;
    };

    explicit WorldModels(const MapLook& look);

    // The shown objects and their looks, for this frame.
    void Collect(const Engine& engine);
    // A figure that carries its name over its head, where its head is.
    struct NameTag {
        std::string name;
        Vec3 overHead;
    };
    // The named enemies the last Build drew standing.
    const std::vector<NameTag>& nameTags() const { return nameTags_; }
    // The buildings among them, which a camera may not pass through.
    const std::vector<const GameObject*>& buildings() const { return buildings_; }
    // What `camera` sees (`aspect` wide by high) goes into `batch`; in a
    // showroom (round `showroom`), a lit floor and a turntable in place of
    // the streets. A storyboard's `cars`, while there are any, stand in for
    // every vehicle of the scene.
    void Build(const Engine& engine, const Camera3D& camera, float aspect, const std::vector<StandIn>& standIns,
               const std::vector<StagedCar>& cars, std::optional<Vec3> showroom, ModelBatch& batch);

private:
    struct Placed {
        Shape shape;
        Mat4 place;
        Colour colour;
        Vec3 centre;
        float radius;
    };
    struct Shown {
        const GameObject* object;
        const MapLook::Look* look;
    };
    // What the view remembers of a moving or falling object.
    struct Motion {
        Vec3 last;
        float travelled = 0;
        std::optional<double> downSince;  // game seconds
        uint64_t seen = 0;
    };

    void BuildStreets();
    static void Showroom(Vec3 centre, ModelBatch& batch);
    static void GroundMarks(const Camera3D& camera, float aspect, ModelBatch& batch);
    Motion& Track(const GameObject& object, bool down, double now);
    float Fallen(const Motion& motion, double now) const;
    void Vehicle(const GameObject& car, const Motion& motion, float steer, ModelBatch& batch) const;
    void Figure(const Mat4& frame, Colour colour, float walked, float fallen, bool aims, ModelBatch& batch) const;
    void District(const GameObject& district, const MapLook::District& footprint, ModelBatch& batch) const;
    void Hands(const GameObject& object, ModelBatch& batch) const;
    void Routes(const Engine& engine, const Camera3D& camera, ModelBatch& batch) const;
    static void DestinationMark(const GameObject& destination, const Camera3D& camera, double now, ModelBatch& batch);
    void Object(const Engine& engine, const Shown& shown, const std::vector<Vec3>& destinations, ModelBatch& batch);

    const MapLook& look_;
    std::vector<Placed> streets_;
    std::vector<Shown> shown_;
    std::vector<const GameObject*> buildings_;
    std::vector<NameTag> nameTags_;
    std::vector<std::pair<const GameObject*, MapLook::District>> districts_;
    std::unordered_map<const GameObject*, Motion> motion_;
    uint64_t frame_ = 0;
};

}  // namespace brenko
