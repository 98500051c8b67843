#pragma once

#include "frontend/StagedCar.h"
#include "frontend/world3d/Mat4.h"
#include "frontend/world3d/ModelBatch.h"

namespace brenko {

struct VehicleParts;

// A car as low-poly parts, for the game's vehicles and a storyboard's own
// cars alike.
class CarModel {
public:
    CarModel() = delete;

    // A car standing in `frame` (its pose, on the ground), `size` across,
    // high and long: its wheels turned as they roll over `travelledMetres`
    // and steered by `steer` (-1 to 1). A wreck's nose is folded in round its
    // middle, its bonnet buckled up and its lamps out.
    static void Add(const Mat4& frame, Vec3 size, const VehicleParts& parts, float travelledMetres, float steer,
                    bool wrecked, ModelBatch& batch);
    // A storyboard's car: a wreck sits askew, with its lamp post.
    static void Staged(const StagedCar& car, ModelBatch& batch);

private:
    static void Nose(const Mat4& frame, float w, float l, float bodyBottom, float bodyTop, Colour body, bool wrecked,
                     ModelBatch& batch);
    static void LampPost(const StagedCar& car, ModelBatch& batch);
};

}  // namespace brenko
