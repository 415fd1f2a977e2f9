// Identity of the game library.
#include "gamecore/library_info.h"

namespace gamecore {

const char* GameName() { return "Tarnwell"; }

}  // namespace gamecore
