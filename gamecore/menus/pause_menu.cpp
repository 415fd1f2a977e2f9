// PauseMenu stand-in: the view state and the back action.
#include "gamecore/menus/pause_menu.h"

#include "engine/core/game_object.h"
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
};

State& S() {
  static State state;
  return state;
}

// Leaves the menu: its object hidden, its context popped.
void Close() {
  S().helpFromGameplay = false;
  if (UiRoot* root = UiRoot::Instance(); root != nullptr && root->pauseMenuObject) {
    root->pauseMenuObject->SetActive(false);
  }
  InputContextStack::PopIfTop(InputContext::PauseMenu);
}

}  // namespace

std::int32_t& PauseMenu::ViewState() { return S().view; }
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
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->RefreshAfterReturn();
  co_return;
}

}  // namespace gamecore
