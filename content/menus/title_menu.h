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
// The replay layout, a small level with fights, ships under group A's first button (the
// second view's first level, selected when that view opens).
inline constexpr int kReplayLayoutKey = 1;

// The localisation keys of the menu's own labels.
inline constexpr const char* kMenuTabKeys[6] = {"MenuTabUserLayouts", "MenuTabLevels",       "MenuTabSettings",
                                                "MenuTabResults",     "MenuTabAchievements", "MenuTabQuit"};
inline constexpr const char* kSettingsTabKeys[6] = {"SettingsTabGeneral", "SettingsTabAudio",    "SettingsTabKeyboard",
                                                    "SettingsTabPad",     "SettingsTabGraphics", "SettingsTabAccount"};
inline constexpr const char* kViewKeys[3] = {"LevelViewLevels", "LevelViewTutorials", "LevelViewCommunity"};
// By MenuPrompt.
inline constexpr const char* kPromptKeys[13] = {
    "PromptComment", "PromptContinue", "PromptPlay",     "PromptResults",  "PromptBack",     "PromptCredits", "PromptEdit",
    "PromptTestPlay", "PromptDelete",  "PromptPrevious", "PromptNext",     "PromptPrevious", "PromptNext"};
inline constexpr const char* kNewLayoutKey = "NewLayout";
inline constexpr const char* kQuitKey = "QuitGame";

// Builds the menu under parent (a canvas object of its own when none).
gamecore::FrontEndMenu* BuildTitleMenu(engine::GameObject* parent = nullptr);
// Registers the row prefab, the built-in layout keys and the game-start, play-content and
// edit-content scenes.
void RegisterTitleMenuContent();

}  // namespace content
