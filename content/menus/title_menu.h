// The title scene's menu: the menu tabs and their six pages, the built-in level buttons, the
// two details panels, the user rows' prefab, the built-in layouts' keys, and the three scenes of
// the game start.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/menus/front_end_menu.h"

namespace content {

// The prefab of every level row (user rows and catalogue rows).
inline constexpr const char* kLevelRowPrefab = "menus/LevelRow";
// The built-in layout key the tiny layout ships under (group B's first button).
inline constexpr int kTinyLayoutKey = 3;

// Builds the menu under parent (a canvas object of its own when none).
gamecore::FrontEndMenu* BuildTitleMenu(engine::GameObject* parent = nullptr);
// Registers the row prefab, the built-in layout keys and the game-start, play-content and
// edit-content scenes.
void RegisterTitleMenuContent();

}  // namespace content
