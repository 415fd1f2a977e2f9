// Fixed names of player interaction.
#pragma once

namespace gamecore {

// The one layer that the pointer's pick considers.
inline constexpr const char* kPointerLayerName = "Pointable";

}  // namespace gamecore
