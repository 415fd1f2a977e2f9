// The title menu's pages, the settings page's tabs and the level-list page's views.
#pragma once

#include <cstdint>

namespace gamecore {

enum class MenuPage : std::int32_t {
  None = 0,
  UserPage = 1,        // the player's own layouts
  LevelListPage = 2,   // built-in and catalogue levels
  Settings = 3,
  ResultListPage = 4,
  Achievements = 5,
  BackPage = 6,
};

enum class SettingsTab : std::int32_t {
  General = 0,
  Audio = 1,
  KeyboardBindings = 2,
  PadControls = 3,
  Graphics = 4,
  Account = 5,
};

enum class LevelView : std::int32_t {
  BuiltInGroups = 0,   // groups B to D
  BuiltInGroupA = 1,
  CatalogueRows = 2,   // the three short catalogue rows
  CatalogueList = 3,   // one full catalogue list; never stored
};

}  // namespace gamecore
