#pragma once

namespace brenko {

// Where on the screen a banner is anchored.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft };

}  // namespace brenko
