// The title menu's page switch.
#include "gamecore/menus/front_end_menu.h"

#include "engine/core/scene_instance.h"
#include "gamecore/core/level_store.h"

namespace gamecore {

FrontEndMenu* FrontEndMenu::Instance() { return engine::SceneInstance<FrontEndMenu>::Get(); }
void FrontEndMenu::Reset() { engine::SceneInstance<FrontEndMenu>::Reset(); }

void FrontEndMenu::Awake() { engine::SceneInstance<FrontEndMenu>::Claim(this); }

void FrontEndMenu::ClickButton(std::int32_t id) {
  for (const MenuButton& button : Buttons) {
    if (button.Id != id) continue;
    if (engine::ui::Button* target = button.Button.Get()) target->OnClick().Raise();
    return;
  }
}

void FrontEndMenu::ShowPage(MenuPage page) {
  if (page == currentPage_) return;
  currentPage_ = page;
}

engine::Coroutine FrontEndMenu::PlayFromStartRoutine(MapLayoutRecord layout) {
  (void)layout;
  if (LevelStore* store = LevelStore::Instance()) {
    if (LevelRecord* record = store->GetCurrent()) record->inProgress = false;
  }
  co_return;
}

}  // namespace gamecore
