// The ten info popups of the level HUD, each hidden under the given parent and referenced by the HUD.
#pragma once

#include "gamecore/hud/game_hud.h"

namespace content {

void BuildInfoPopups(gamecore::GameHud* hud, engine::GameObject* parent);
// The power popup alone (hidden), as the level HUD has it.
gamecore::PowerInfoPopup* BuildPowerInfoPopup(engine::GameObject* parent);

}  // namespace content
