/*
 * Turns a control scheme's number into three effects: the stored preference, the one active
 * highlight and the vehicle kit's shared controller setting. A stored number is checked first and
 * then takes the same path as a fresh pick, so applying it writes the same number back.
 */
#include "progress/ControlScheme.h"

#include "platform/engine/core/GameObject.h"
#include "platform/engine/store/Settings.h"
#include "platform/kits/VehicleKitSettings.h"
#include "progress/Keys.h"

namespace brenko {

namespace {
VehicleKitSettings::MobileController KitControllerOf(ControlScheme scheme) {
    using Mobile = VehicleKitSettings::MobileController;
    switch (scheme) {
        case ControlScheme::SteeringWheel: return Mobile::SteeringWheel;
        case ControlScheme::Buttons: return Mobile::TouchScreen;
        case ControlScheme::Tilt: return Mobile::Gyro;
    }
    return VehicleKitSettings::kDefaultMobileController;
}
}  // namespace

std::optional<ControlScheme> ControlSchemeNumbered(int number) {
    if (number < 0 || number >= kControlSchemeCount) return std::nullopt;
    return ControlScheme(number);
}

void ApplyControlScheme(Settings& settings, ControlScheme scheme, const std::vector<Ref<GameObject>>& highlights) {
    int number = int(scheme);
    settings.SetInt(keys::Control, number);
    // Goes by the length of the list: a short list is not overrun, and an entry past the last
    // scheme is hidden like any other unpicked one.
    for (size_t i = 0; i < highlights.size(); ++i) highlights[i]->SetActive(int(i) == number);
    VehicleKitSettings::mobileController = KitControllerOf(scheme);
}

void ApplyStoredControlScheme(Settings& settings, const std::vector<Ref<GameObject>>& highlights) {
    if (std::optional<ControlScheme> scheme = ControlSchemeNumbered(settings.GetInt(keys::Control)))
        ApplyControlScheme(settings, *scheme, highlights);
}

}  // namespace brenko
