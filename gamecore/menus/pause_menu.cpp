// PauseMenu: the last hint page.
#include "gamecore/menus/pause_menu.h"

namespace gamecore {
namespace {

std::int32_t& LastHintPageSlot() {
  static std::int32_t page = 0;
  return page;
}

}  // namespace

std::int32_t PauseMenu::LastHintPage() { return LastHintPageSlot(); }
void PauseMenu::SetLastHintPage(std::int32_t page) { LastHintPageSlot() = page; }
void PauseMenu::Reset() { LastHintPageSlot() = 0; }

}  // namespace gamecore
