// The pause menu's scene part: the menu component on the pause-menu object of the level's UiRoot.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/menus/pause_menu.h"

namespace content {

// Builds the menu into the (inactive) pause-menu object.
gamecore::PauseMenu* BuildPauseMenu(engine::GameObject* pauseObject);

}  // namespace content
