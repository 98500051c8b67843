#include "platform/kits/CarCamera.h"

#include "platform/engine/Describe.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/CarController.h"

namespace brenko {

void CarCamera::SetTarget(CarController* car) {
    playerCar = car;
    if (car) CarController::SetActivePlayerVehicle(car);
}

void CarCamera::Update() {
    CarController* target = playerCar ? playerCar.get() : CarController::activePlayerVehicle.get();
    if (!target) return;
    Pose car = target->transform().WorldPose();
    Vec3 behind = car.rotation.Rotate({0, height, -distance});
    transform().SetPose({car.position + behind, car.rotation});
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
