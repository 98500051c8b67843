#pragma once

#include "platform/engine/core/Described.h"

namespace brenko {

// The vehicle kit's settings, shared by every car controller of the kit.
// They are kit-wide values, not per vehicle: whoever applies a control
// scheme writes them, and the kit's on-screen controls read them. The
// component type exists so that the settings are described; no scene needs
// to carry one. Main thread only.
class VehicleKitSettings : public Described<VehicleKitSettings> {
public:
    // How a phone player steers a car of the kit.
    enum class MobileController { TouchScreen, Gyro, SteeringWheel };

    static constexpr MobileController kDefaultMobileController = MobileController::TouchScreen;
    static MobileController mobileController;

    static const TypeInfo& describe();
};

}  // namespace brenko
