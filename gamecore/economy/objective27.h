// Objective27: the one-time objective the first connector tile of tutorial level 4 registers.
// Stand-in: its type; its texts and condition come with the economy's own work.
#pragma once

#include "gamecore/economy/objective_base.h"

namespace gamecore {

class Objective27 : public ObjectiveBase {};

}  // namespace gamecore
