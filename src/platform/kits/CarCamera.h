#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

class CarController;

// The vehicle kit's follow camera: stays behind and above its target car,
// or the active player vehicle while it has no target. The car it is
// pointed at becomes the active player vehicle: the player drives the car
// their camera follows.
class CarCamera : public Described<CarCamera> {
public:
    Ref<CarController> playerCar;
    float distance = 6;
    float height = 2.5f;

    void SetTarget(CarController* car);
    void Update() override;

    static const TypeInfo& describe();
};

}  // namespace brenko
