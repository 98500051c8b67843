/*
 * Holds the kit-wide choice of mobile controller and converts it to and from text. The Codec uses
 * one name table for both directions, and describe registers the value as a static, so it belongs
 * to no instance.
 */
#include "platform/kits/VehicleKitSettings.h"

#include <array>
#include <string>
#include <utility>

#include "platform/engine/core/Describe.h"

namespace brenko {

VehicleKitSettings::MobileController VehicleKitSettings::mobileController =
    VehicleKitSettings::kDefaultMobileController;

namespace {
using MobileController = VehicleKitSettings::MobileController;

// An enumerator without a row here has no name to be read or set by; the error text in Set lists
// the names separately.
constexpr std::array<std::pair<MobileController, const char*>, 3> kControllerNames{{
    {MobileController::TouchScreen, "TouchScreen"},
    {MobileController::Gyro, "Gyro"},
    {MobileController::SteeringWheel, "SteeringWheel"},
}};
}  // namespace

// The mobile controller reads and writes as its name ("SteeringWheel").
template <>
struct Codec<MobileController> {
    static std::string Name() { return "mobile controller"; }
    static Value Get(MobileController v) {
        for (auto [kind, name] : kControllerNames)
            if (kind == v) return std::string(name);
        return std::monostate{};
    }
    // Writes out only on an exact, case-sensitive match, so "gyro" or a value that is not a string
    // gives the error and leaves out as it was.
    static bool Set(MobileController& out, const Value& v, std::string& error) {
        if (auto text = std::get_if<std::string>(&v))
            for (auto [kind, name] : kControllerNames)
                if (*text == name) return out = kind, true;
        error = "expects \"TouchScreen\", \"Gyro\" or \"SteeringWheel\"";
        return false;
    }
};

const TypeInfo& VehicleKitSettings::describe() {
    static const TypeInfo info = TypeBuilder<VehicleKitSettings>("VehicleKitSettings")
        .Static("mobileController", &VehicleKitSettings::mobileController)
        .Build();
    return info;
}

}  // namespace brenko
