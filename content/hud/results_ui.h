// The results scene's screen: every field of the results screen, its three rating buttons and
// its restart, next-level and title buttons.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/hud/level_complete_screen.h"

namespace content {

// Builds the screen under parent (a new root when none). The screen's object is left inactive
// when inactive is set, so a test can adjust fields before its enable flow runs.
gamecore::LevelCompleteScreen* BuildResultsScreen(engine::GameObject* parent = nullptr, bool inactive = false);

}  // namespace content
