// FrontEndMenu: the title menu. Stand-in with its static instance and the page switch; the
// pages themselves are the menu's.
#pragma once

#include "engine/core/component.h"
#include "gamecore/menus/menu_page.h"

namespace gamecore {

class FrontEndMenu : public engine::Component {
 public:
  // The menu that woke last; none before.
  static FrontEndMenu* Instance();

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
