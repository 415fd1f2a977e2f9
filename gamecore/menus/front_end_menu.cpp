// The title menu's page switch.
#include "gamecore/menus/front_end_menu.h"

#include "engine/core/scene_instance.h"

namespace gamecore {

FrontEndMenu* FrontEndMenu::Instance() { return engine::SceneInstance<FrontEndMenu>::Get(); }
void FrontEndMenu::Reset() { engine::SceneInstance<FrontEndMenu>::Reset(); }

void FrontEndMenu::Awake() { engine::SceneInstance<FrontEndMenu>::Claim(this); }

void FrontEndMenu::ShowPage(MenuPage page) {
  if (page == currentPage_) return;
  currentPage_ = page;
}

}  // namespace gamecore
