// PauseMenu: the in-level pause menu. Stand-in: its view state, the remembered help page, the
// help-from-gameplay flag and the view switches the game core calls; the menu's pages come with
// the menus' own work.
#pragma once

#include <cstdint>

namespace gamecore {

class PauseMenu {
 public:
  static constexpr std::int32_t kMainView = 1;
  static constexpr std::int32_t kSettingsView = 2;
  static constexpr std::int32_t kHelpView = 3;

  static std::int32_t& ViewState();
  // The page the help book opens on.
  static std::int32_t& RememberedHelpPage();
  // The help book was opened from gameplay: its back returns straight to gameplay.
  static bool& HelpFromGameplay();

  // Back by view state; from the help book opened in gameplay, back to gameplay.
  static void Back();
  static void ShowMainPage();
  static void ShowHelpBook();

  static void Reset();
};

}  // namespace gamecore
