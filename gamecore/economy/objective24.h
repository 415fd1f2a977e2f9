// Objective24: the one-time guided objective a tutorial level registers when its first
// connector tile is handed out. Stand-in: the type only; what it asks of the player comes with
// the economy's own work.
#pragma once

#include "gamecore/economy/objective_base.h"

namespace gamecore {

class Objective24 : public ObjectiveBase {};

}  // namespace gamecore
