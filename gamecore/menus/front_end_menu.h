// FrontEndMenu: the title menu. Stand-in with its static instance, the page switch, the
// account panel's object, the objects the idle demo hides and shows, the registered
// buttons whose click ClickButton invokes, the three lists of the game's own level buttons, the
// refresh after a return to the title and the start of a layout from its beginning (which only
// clears the in-progress flag until the game start exists); the pages themselves are the menu's.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/coro/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/menu_page.h"

namespace gamecore {

class FrontEndMenu : public engine::Component {
 public:
  struct MenuButton {
    std::int32_t Id = 0;
    engine::Ref<engine::ui::Button> Button;
  };

  // The menu that woke last; none before.
  static FrontEndMenu* Instance();

  engine::Ref<engine::GameObject> AccountPanel;
  // Switched off and on directly by the idle demo, with the menu's own object.
  engine::Ref<engine::GameObject> MainPanel;
  std::vector<engine::Ref<engine::GameObject>> PageObjects;
  engine::Ref<engine::GameObject> FurtherObject;
  std::vector<MenuButton> Buttons;
  // The game's own levels in three groups, in menu order.
  std::vector<engine::Ref<LevelButton>> groupBButtons;
  std::vector<engine::Ref<LevelButton>> groupCButtons;
  std::vector<engine::Ref<LevelButton>> groupDButtons;

  // Clears the current record's in-progress flag, then starts the layout in play mode.
  virtual engine::Coroutine PlayFromStartRoutine(MapLayoutRecord layout);
  // Brings the menu up to date after a return from a level.
  virtual void RefreshAfterReturn() {}

  // Invokes the click event of the first button registered under id.
  void ClickButton(std::int32_t id);

  MenuPage CurrentPage() const { return currentPage_; }
  // Switches to page; nothing when it is already current.
  virtual void ShowPage(MenuPage page);

  static void Reset();

 protected:
  void Awake() override;

 private:
  MenuPage currentPage_ = MenuPage::None;
};

}  // namespace gamecore
