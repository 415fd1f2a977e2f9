// PauseMenu: the in-level pause menu. Stand-in with the help page the menu opens the book on,
// written by the hint panel and the hover hint sources (0: none).
#pragma once

#include <cstdint>

namespace gamecore {

class PauseMenu {
 public:
  static std::int32_t LastHintPage();
  static void SetLastHintPage(std::int32_t page);
  static void Reset();
};

}  // namespace gamecore
