// GameManager stand-in: focus, modal mode, the back action it serves and the clock tick.
#include "gamecore/core/game_manager.h"

#include "engine/core/application.h"
#include "engine/input/key.h"
#include "gamecore/core/game_clock.h"
#include "gamecore/core/modal_mode_switch.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/input/input_state.h"
#include "gamecore/hud/upgrade_selection_panel.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {

void GameManager::Awake() {
  engine::SceneInstance<GameManager>::Claim(this);
  contextSubscription_ = InputContextStack::ContextChanged().Subscribe(
      engine::Delegate<void(std::int32_t)>::Member<&GameManager::OnInputContextChanged>(this));
}

void GameManager::OnDestroy() {
  contextSubscription_.Unsubscribe();
  engine::SceneInstance<GameManager>::Release(this);
}

void GameManager::Update() {
  const bool focused = engine::Application::IsFocused();
  if (focused != hadFocus_) {
    hadFocus_ = focused;
    focusChanged.Raise(!focused);
  }
  GameClock::Tick();
  if (InputState::WasKeyPressed(engine::Key::Escape) ||
      InputState::WasPressed(static_cast<LogicalButton>(CoreHelpers::CancelButtonId()))) {
    HandleBack();
  }
}

bool GameManager::IsPauseAllowed() {
  return InputContextStack::GetCurrent() == InputContext::Gameplay && !SessionController::IsLossSequenceRunning() &&
         StepProgressBar::Instance() == nullptr;
}

bool GameManager::HandleBack() {
  switch (InputContextStack::GetCurrent()) {
    case InputContext::PauseMenu:
      PauseMenu::Back();
      return true;
    case InputContext::UpgradePanel:
      if (GameHud* hud = GameHud::Instance(); hud != nullptr && hud->upgradePanel) hud->upgradePanel->Close();
      return true;
    case TextSubmitDialog::kContextId:
      if (TextSubmitDialog* dialog = TextSubmitDialog::Instance()) dialog->Close();
      return true;
    default:
      return false;
  }
}

void GameManager::OnInputContextChanged(std::int32_t previous) {
  const std::int32_t top = InputContextStack::GetCurrent();
  if (previous == InputContext::Gameplay && InputContextExtensions::IsPausingContext(top)) {
    ModalModeSwitch::Enter();
  } else if (InputContextExtensions::IsPausingContext(previous) && top == InputContext::Gameplay) {
    ModalModeSwitch::Exit();
  }
}

}  // namespace gamecore
