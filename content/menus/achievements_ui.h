// The achievements page's scene part: its cell prefab and the grid's references.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/menus/achievement_grid_panel.h"

namespace content {

void RegisterAchievementCellPrefab();
// Gives the panel on the page root its grid, texts, indicator and cell prefab.
void BuildAchievementsPage(gamecore::AchievementGridPanel* panel, engine::GameObject* pageRoot);

}  // namespace content
