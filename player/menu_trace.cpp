// The player's trace of the title menu and the loading bar.
#include "player/menu_trace.h"

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/widgets/step_progress_bar.h"
#include "player/ui_trace.h"

namespace player {
namespace {

void Print(std::ostream& out, const char* kind, long long frame, const std::string& line) {
  out << kind << ": frame " << frame << ": " << line << "\n";
}

bool MenuShown(const gamecore::FrontEndMenu& menu) {
  const engine::GameObject* root = menu.MenuRoot.Get();
  return menu.GetGameObject().ActiveInHierarchy() && (root == nullptr || root->ActiveInHierarchy());
}

std::string TitleOf(const gamecore::MapLayoutRecord& layout) {
  if (layout.textKeyA.empty()) return layout.levelId;
  return gamecore::Localization::Get(layout.textKeyA);
}

std::string Selection() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  const engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  if (selected == nullptr) return "none";
  if (const auto* button = selected->GetComponent<gamecore::LevelButton>()) {
    return UiTrace::Quote(TitleOf(button->Layout)) + (button->IsLocked() ? " locked" : "");
  }
  return UiTrace::Quote(selected->Name());
}

}  // namespace

void MenuTrace::AfterFrame(long long frame, std::ostream& out) {
  const gamecore::FrontEndMenu* menu = gamecore::FrontEndMenu::Instance();
  std::string page;
  std::string selected;
  std::string details;
  if (menu != nullptr) {
    if (MenuShown(*menu)) {
      page = "page " + std::to_string(static_cast<int>(menu->CurrentPage())) + " | view " +
             std::to_string(static_cast<int>(menu->CurrentLevelView()));
      selected = Selection();
      const gamecore::LevelDetailsPanel* panel = menu->LevelListDetails.Get();
      if (menu->CurrentPage() == gamecore::MenuPage::UserPage) panel = menu->UserDetails.Get();
      if (panel != nullptr && panel->GetGameObject().ActiveInHierarchy() && !panel->Layout.levelId.empty()) {
        details = UiTrace::Quote(TitleOf(panel->Layout)) + " | " +
                  (panel->IsShownLayoutPlayable() ? "playable" : "locked");
      }
    } else {
      page = "hidden";
    }
  }
  if (page != page_ && !page.empty()) Print(out, "menu", frame, page);
  page_ = page;
  if (selected != selected_ && !selected.empty()) Print(out, "menu", frame, "selected " + selected);
  selected_ = selected;
  if (details != details_ && !details.empty()) Print(out, "menu", frame, "details " + details);
  details_ = details;

  const gamecore::StepProgressBar* bar = gamecore::StepProgressBar::Instance();
  const std::string loading =
      bar != nullptr ? std::to_string(bar->Step) + " of " + std::to_string(bar->Total) : std::string();
  if (loading != loading_ && !loading.empty()) Print(out, "loading", frame, loading);
  loading_ = loading;
}

}  // namespace player
