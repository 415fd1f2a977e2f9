// PauseMenu: the in-level pause menu. Stand-in: its view state, the last hint page, the
// help-from-gameplay flag, the view switches the game core calls and the return to the title
// (which only brings the title menu back on its page and refreshes its level buttons until the
// level teardown exists); the menu's pages come with the menus' own work.
#pragma once

#include <cstdint>

#include "engine/coro/coroutine.h"
#include "engine/ui/selectable.h"

namespace gamecore {

class PauseMenu {
 public:
  static constexpr std::int32_t kMainView = 1;
  static constexpr std::int32_t kSettingsView = 2;
  static constexpr std::int32_t kHelpView = 3;

  static std::int32_t& ViewState();
  // The main page's first button, where a gamepad user's selection starts.
  static engine::Ref<engine::ui::Selectable>& FirstButton();
  // The help page the book opens on (0: none), written by the hint panel, the hover hint sources
  // and the session's second help input.
  static std::int32_t LastHintPage();
  static void SetLastHintPage(std::int32_t page);
  // The help book was opened from gameplay: its back returns straight to gameplay.
  static bool& HelpFromGameplay();

  // Back by view state; from the help book opened in gameplay, back to gameplay.
  static void Back();
  static void ShowMainPage();
  static void ShowHelpBook();
  // Clears the level and brings the title menu back.
  static engine::Coroutine QuitToTitleRoutine();

  static void Reset();
};

}  // namespace gamecore
