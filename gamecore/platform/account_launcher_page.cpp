// The launcher page's button and back input.
#include "gamecore/platform/account_launcher_page.h"

#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/platform/account_screen_names.h"
#include "gamecore/interaction/key_bindings.h"

namespace gamecore {

// Sets the page up once in Awake, then polls for back input from Update. Awake runs the base
// first, then sets the labels, the click handler and the selectable list, skipping scene
// references that are not set. A click opens LinkedPage as a child, and HandleBackInput calls
// Back.
void AccountLauncherPage::Awake() {
  AccountFormBase::Awake();
  SetLabels();
  WireButton();
  FormButton* button = OpenButton.Get();
  if (button != nullptr && button->Button.Get() != nullptr) SetSelectables({button->Button.Get()});
}

void AccountLauncherPage::SetLabels() {
  LocalizedTextSlots* prompt = BackPrompt.Get();
  if (prompt != nullptr) prompt->SetFirstKey(account_screen_names::kLauncherPromptKey);
  if (FormButton* button = OpenButton.Get()) {
    if (LocalizedTextSlots* labels = button->Labels.Get()) labels->SetFirstKey(account_screen_names::kLauncherButtonKey);
  }
  std::shared_ptr<InputPromptEntry> entry;
  // The glyph belongs to entry 0 of the prompt; without a prompt or that entry, the key and the
  // cancel mode are left as they are.
  if (prompt != nullptr && prompt->TryGetPrompt(0, entry)) {
    entry->SetKeyboardKey(kBackPromptKey);
    entry->SetMode(InputPromptEntry::PromptButtonMode::Cancel);
  }
}

void AccountLauncherPage::HidePrompt() {
  if (LocalizedTextSlots* prompt = BackPrompt.Get()) prompt->GetGameObject().SetActive(false);
}

void AccountLauncherPage::WireButton() {
  FormButton* button = OpenButton.Get();
  if (button == nullptr || button->Button.Get() == nullptr) return;
  button->Button->OnClick().Add(engine::Delegate<void()>::Member<&AccountLauncherPage::OpenLinkedPage>(this));
}

void AccountLauncherPage::HandleBackInput() {
  if (!IsPanelActive()) return;
  OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance();
  if (keyboard == nullptr) throw engine::MissingReferenceError("AccountLauncherPage: no OnScreenKeyboard");
  if (keyboard->IsOpen()) return;
  // Escape is tested before cancel and returns, so one frame calls Back at most once even when
  // both report a press. An Escape that KeyBindings reports as recently used does not count here.
  if (InputState::WasKeyPressed(engine::Key::Escape) && !KeyBindings::WasKeyUsedRecently(engine::Key::Escape)) {
    Back();
    return;
  }
  if (InputState::WasPressed(static_cast<LogicalButton>(CoreHelpers::CancelButtonId()))) Back();
}

bool AccountLauncherPage::IsOutsideLevel() { return SessionController::Instance() == nullptr; }

}  // namespace gamecore
