#pragma once

#include <optional>
#include <vector>

#include "platform/engine/core/Ref.h"

namespace brenko {

class GameObject;
class Settings;

// The driving control scheme the player picks in the menu or during play,
// stored under "Control" as its number.
enum class ControlScheme { SteeringWheel, Buttons, Tilt };
inline constexpr int kControlSchemeCount = 3;

// The scheme numbered `number`; none for a number the game does not know.
std::optional<ControlScheme> ControlSchemeNumbered(int number);

// Stores `scheme`, shows its entry of `highlights` (one per scheme, in
// their order) and hides the others, and gives the vehicle kit the scheme's
// on-screen controls.
void ApplyControlScheme(Settings& settings, ControlScheme scheme, const std::vector<Ref<GameObject>>& highlights);

// Applies the stored scheme as above; a stored number the game does not
// know (a damaged store) applies nothing.
void ApplyStoredControlScheme(Settings& settings, const std::vector<Ref<GameObject>>& highlights);

}  // namespace brenko
