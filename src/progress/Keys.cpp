/*
 * Builds the composed settings keys from prefix, number and suffix; changing any of these strings
 * leaves values already stored under the old key unread.
 */
#include "progress/Keys.h"

namespace brenko::keys {

namespace {
const char* Suffix(PartKind kind) {
    switch (kind) {
        case PartKind::Texture: return "_Texture";
        case PartKind::Spoiler: return "_Spoiler";
        case PartKind::Plate: return "_Plate";
        case PartKind::Rim: return "_Rim";
    }
    return "";
}
}  // namespace

std::string UnlockLevel(int mission) { return "UnlockLevel" + std::to_string(mission); }

std::string Vehicle(int vehicle) { return "Vehicle" + std::to_string(vehicle); }

std::string CarPartSelected(int vehicle, PartKind kind) {
    // CarPartOwned extends this key with the option number, so both families share one spelling:
    // "Car3_Rim" holds the selection.
    return "Car" + std::to_string(vehicle) + Suffix(kind);
}

std::string CarPartOwned(int vehicle, PartKind kind, int option) {
    return CarPartSelected(vehicle, kind) + std::to_string(option);
}

}  // namespace brenko::keys
