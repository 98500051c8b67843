#pragma once

// Values carried across scene loads (process-wide, from 0, never stored)
// that rooms below their owner read. The vehicle chosen in the garage is
// the garage's `VehicleSelectionN::_index`, the name scripts use; the play
// scene's controller and the components on its vehicles, which sit below
// the garage, read it here. `LevelSelection::LevelNo` and `Splash::Device`
// stay with their owners: every room that reads them sits above them.
namespace brenko::carried {

inline int vehicleIndex = 0;

}  // namespace brenko::carried
