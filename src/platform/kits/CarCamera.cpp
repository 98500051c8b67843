/*
 * Places the camera each frame at the follow pose of its own car, or else of the shared active
 * player vehicle.
 */
#include "platform/kits/CarCamera.h"

#include "platform/engine/core/Describe.h"
#include "platform/engine/core/GameObject.h"
#include "platform/kits/CarController.h"
#include "platform/kits/FollowPose.h"

namespace brenko {

void CarCamera::SetTarget(CarController* car) {
    playerCar = car;
    // Null clears only this camera's own target: the active player vehicle stays as it was, and
    // Update follows that one instead.
    if (car) CarController::SetActivePlayerVehicle(car);
}

void CarCamera::Update() {
    CarController* target = playerCar ? playerCar.get() : CarController::activePlayerVehicle.get();
    // With neither car the camera keeps its pose.
    if (!target) return;
    transform().SetPose(FollowPose(target->transform().WorldPose(), distance, height));
}

const TypeInfo& CarCamera::describe() {
    static const TypeInfo info = TypeBuilder<CarCamera>("CarCamera")
        .Field("playerCar", &CarCamera::playerCar).MayBeEmpty()
        .Field("distance", &CarCamera::distance)
        .Field("height", &CarCamera::height)
        .Op("SetTarget", &CarCamera::SetTarget)
        .Build();
    return info;
}

}  // namespace brenko
