// The ten info popups of the level HUD, each hidden under the HUD's object and referenced by it.
#pragma once

#include "gamecore/hud/game_hud.h"

namespace content {

void BuildInfoPopups(gamecore::GameHud* hud);

}  // namespace content
