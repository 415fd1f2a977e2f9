// PauseMenu stand-in: the view state and the back action.
#include "gamecore/menus/pause_menu.h"

#include "engine/core/game_object.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/front_end_menu.h"

namespace gamecore {
namespace {

struct State {
  std::int32_t view = PauseMenu::kMainView;
  std::int32_t helpPage = 0;
  bool helpFromGameplay = false;
  engine::Ref<engine::ui::Selectable> firstButton;
};

State& S() {
  static State state;
  return state;
}

// Leaves the menu: its object hidden, its context popped.
void Close() {
  S().helpFromGameplay = false;
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->PauseMenuObject) {
    root->PauseMenuObject->SetActive(false);
  }
  InputContextStack::PopIfTop(InputContext::PauseMenu);
}

}  // namespace

std::int32_t& PauseMenu::ViewState() { return S().view; }
engine::Ref<engine::ui::Selectable>& PauseMenu::FirstButton() { return S().firstButton; }
std::int32_t PauseMenu::LastHintPage() { return S().helpPage; }
void PauseMenu::SetLastHintPage(std::int32_t page) { S().helpPage = page; }
bool& PauseMenu::HelpFromGameplay() { return S().helpFromGameplay; }

void PauseMenu::Back() {
  if (S().view == kMainView) {
    Close();
    return;
  }
  const bool fromHelp = S().view == kHelpView;
  ShowMainPage();
  if (fromHelp && S().helpFromGameplay) Close();
}

void PauseMenu::ShowMainPage() { S().view = kMainView; }
void PauseMenu::ShowHelpBook() { S().view = kHelpView; }
void PauseMenu::Reset() { S() = State{}; }

engine::Coroutine PauseMenu::QuitToTitleRoutine() {
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr) co_return;
  const SessionController* session = SessionController::Instance();
  const bool editing = session != nullptr && session->IsEditing();
  if (engine::GameObject* root = menu->MenuRoot.Get()) root->SetActive(true);
  menu->GetGameObject().SetActive(true);
  menu->ClickButton(static_cast<std::int32_t>(editing ? MenuPage::UserPage : MenuPage::LevelListPage));
  menu->RefreshBuiltInButtons();
}

}  // namespace gamecore
