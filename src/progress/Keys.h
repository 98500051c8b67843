#pragma once

#include <string>

// The stored-settings keys of the game's progress and preferences. Composed
// keys are a fixed prefix, a decimal number and, for some families, a fixed
// suffix ("Car" + 3 + "_Rim" + 1 is "Car3_Rim1").
namespace brenko::keys {

inline constexpr const char* First = "First";
inline constexpr const char* PrivacyStep = "pp";
inline constexpr const char* TotalCash = "TotalCash";
inline constexpr const char* Control = "Control";
inline constexpr const char* Music = "Music";
inline constexpr const char* BGM = "BGM";
inline constexpr const char* Chip = "Chip";
inline constexpr const char* Country = "Country";
inline constexpr const char* Age = "Age";
inline constexpr const char* Profile = "Profile";
inline constexpr const char* Name = "Name";

// The kinds of customization part kept per vehicle.
enum class PartKind { Texture, Spoiler, Plate, Rim };

std::string UnlockLevel(int mission);
std::string Vehicle(int vehicle);
// The owned flag of option `option` of that kind for vehicle `vehicle`.
std::string CarPartOwned(int vehicle, PartKind kind, int option);
// The index of the option of that kind selected for vehicle `vehicle`.
std::string CarPartSelected(int vehicle, PartKind kind);

}  // namespace brenko::keys
