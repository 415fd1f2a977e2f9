// Identity of the game library.
#pragma once

namespace gamecore {

// "Tarnwell".
const char* GameName();

}  // namespace gamecore
