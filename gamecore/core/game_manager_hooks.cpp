// GameManager: its answers to the input library — the controller-lost notice, the pointer gate
// and the gamepad selection's upkeep — and the navigation sound.
#include <utility>

#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/event_sequence_player.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/confirm_panel.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/hud/menu_actions.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/gamepad_navigator.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/software_cursor.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/input/virtual_pointer_input.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/pause_menu.h"
#include "gamecore/menus/remote_entry_row.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {
namespace {

// Answers the input library's questions and keeps a control selected for gamepad users.
// RegisterInputHooks and RegisterPointerHooks install this component as loss handler, visibility
// gate and frame hook. A lost pad produces one notice shared by lossNotice_ and the dialog's
// button, so whichever ends it first runs resume and the other does nothing. On each pointer frame
// MaintainGamepadSelection goes through the possible screens in priority order and picks a default
// for the first that applies. The helpers before it read the current selection and look up those
// defaults, with null meaning there is nothing to select.
engine::GameObject* Selected() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  return events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
}

// Compares game objects rather than components; a null control counts as not selected.
bool IsSelected(const engine::ui::Selectable* selectable) {
  return selectable != nullptr && Selected() == &selectable->GetGameObject();
}

// A null control leaves the selection as it is, so callers can pass a failed lookup straight in.
void SelectUnlessSelected(engine::ui::Selectable* selectable) {
  if (selectable != nullptr && !IsSelected(selectable)) UISelection::Select(selectable, false);
}

engine::ui::Selectable* FirstActive(const std::vector<engine::Ref<engine::ui::Selectable>>& selectables) {
  for (const engine::Ref<engine::ui::Selectable>& selectable : selectables) {
    engine::ui::Selectable* live = selectable.Get();
    // Checks the whole hierarchy, so a control that is enabled itself but sits under a hidden
    // parent is skipped.
    if (live != nullptr && live->GetGameObject().ActiveInHierarchy()) return live;
  }
  return nullptr;
}

// The default control of the settings tab on screen.
engine::ui::Selectable* SettingsDefault(const FrontEndMenu& menu) {
  switch (menu.CurrentSettingsTab()) {
    case SettingsTab::General: {
      const GeneralSettingsPanel* general = GeneralSettingsPanel::Instance();
      return general != nullptr ? FirstActive(general->Selectables) : nullptr;
    }
    case SettingsTab::Audio: {
      const AudioSettingsPanel* audio = AudioSettingsPanel::Instance();
      return audio != nullptr ? audio->MasterSlider.Get() : nullptr;
    }
    case SettingsTab::KeyboardBindings: {
      const ControlsSettingsPanel* controls = ControlsSettingsPanel::Instance();
      return controls != nullptr ? controls->CursorLockStepper.Get() : nullptr;
    }
    case SettingsTab::PadControls: {
      const ControlsSettingsPanel* controls = ControlsSettingsPanel::Instance();
      return controls != nullptr ? controls->FamilyStepper.Get() : nullptr;
    }
    case SettingsTab::Graphics: {
      const GraphicsSettingsPanel* graphics = GraphicsSettingsPanel::Instance();
      if (graphics == nullptr) return nullptr;
      // The leading option where the scene shows it, else the resolution.
      OptionStepper* leading = graphics->Steppers[static_cast<std::size_t>(GraphicsOption::LeadingOption)].Get();
      if (leading != nullptr && leading->GetGameObject().ActiveInHierarchy()) return leading;
      return graphics->Steppers[static_cast<std::size_t>(GraphicsOption::Resolution)].Get();
    }
    case SettingsTab::Account: {
      // The account tab borrows the first menu tab's button as its default. The empty check is
      // needed because front() on an empty vector is undefined.
      const ExclusiveQuillPanel* first = menu.MenuTabs.empty() ? nullptr : menu.MenuTabs.front().Get();
      return first != nullptr ? first->TabButton.Get() : nullptr;
    }
    default:
      // Null makes the caller leave the selection alone.
      return nullptr;
  }
}

// The result list page's first shown row.
engine::ui::Selectable* FirstResultRow(const FrontEndMenu& menu) {
  for (const engine::Ref<engine::GameObject>& object : menu.ResultListObjects) {
    const engine::GameObject* live = object.Get();
    if (live == nullptr || !live->ActiveInHierarchy()) continue;
    // A shown object without a row component does not end the search; the next object is tried.
    if (RemoteEntryRow* row = live->GetComponentInChildren<RemoteEntryRow>()) return row;
  }
  return nullptr;
}

void PlayNavigationSound() {
  const AssetReferenceHub* hub = AssetReferenceHub::Instance();
  SfxPool* sounds = SfxPool::Instance();
  // Without the hub or the pool the move is simply silent.
  if (hub != nullptr && sounds != nullptr) sounds->Play2D(hub->selectionMove);
}

}  // namespace

void GameManager::RegisterInputHooks() {
  // The handler is this component itself, so it must be unregistered before the component goes
  // away; OnDestroy calls ReleaseHooks for that.
  InputState::SetControllerLossHandler(this);
  navigationSubscription_ = GamepadNavigator::SelectionMoved().Subscribe(
      engine::Delegate<void()>::Lambda(this, [] { PlayNavigationSound(); }));
}

// Called from Start, not Awake, because it looks up other components by their instance. A cursor
// or pointer that does not exist at that moment is skipped.
void GameManager::RegisterPointerHooks() {
  if (SoftwareCursor* cursor = SoftwareCursor::Instance()) cursor->SetVisibilityGate(this);
  if (VirtualPointerInput* pointer = VirtualPointerInput::Instance()) pointer->SetFrameHook(this);
}

void GameManager::ResumeOnce(LossNotice& notice) {
  if (notice.resumed) return;
  // Set before the call, so a resume that leads back here, for example by closing the dialog, does
  // not run a second time.
  notice.resumed = true;
  if (notice.resume) notice.resume();
}

void GameManager::OnControllerLost(InputPlayer player, const std::function<void()>& resume) {
  // Shared with the button callback below. If another pad is lost later, lossNotice_ moves on to
  // the new notice, while the older one lives on in its callback with its own resumed flag.
  auto notice = std::make_shared<LossNotice>();
  notice->title = Localization::Get(kControllerLostTitleKey);
  std::string who;
  // The first player is named by the account's display name, which is empty without an account
  // service. Others get a number one above their enum value, so value 1 reads as 2.
  if (player == InputPlayer::First) {
    const AccountService* account = AccountService::Instance();
    who = account != nullptr ? account->GetDisplayName() : std::string();
  } else {
    who = CompositeFormat::Format(Localization::Get(kControllerLostPlayerKey), {static_cast<int>(player) + 1});
  }
  notice->text = CompositeFormat::Format(Localization::Get(kControllerLostTextKey), {who});
  notice->resume = resume;
  // Remembered before the dialog is looked up: with no dialog to show the notice,
  // OnControllersRestored can still run resume.
  lossNotice_ = notice;
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) return;
  // The dialog may still be showing another message: this one then waits its turn.
  dialog->Show(notice->title, notice->text, Localization::Get(kControllerLostButtonKey), std::string(), nullptr,
               [notice] { ResumeOnce(*notice); }, MessageDialog::Callback(), 0);
}

void GameManager::OnControllersRestored() {
  // Taken out of the member first, so a repeated call, or one made while the dialog closes, finds
  // no notice and returns.
  const std::shared_ptr<LossNotice> notice = std::exchange(lossNotice_, nullptr);
  if (notice == nullptr) return;
  MessageDialog* dialog = MessageDialog::Instance();
  // The dialog is matched by its visible title and text, which is why the notice keeps both
  // strings exactly as they were passed to Show.
  const bool showsNotice = dialog != nullptr && dialog->panelRoot && dialog->panelRoot->ActiveInHierarchy() &&
                           dialog->titleText && dialog->titleText->GetText() == notice->title &&
                           dialog->messageText && dialog->messageText->GetText() == notice->text;
  // Another message on screen stays, and its callback is not run for it.
  if (showsNotice) dialog->Close();
  // Runs whether or not the dialog was showing the notice. If closing it has already run the
  // button's callback, the resumed flag makes this call do nothing.
  ResumeOnce(*notice);
}

bool GameManager::IsLossNoticeOpen() {
  const MessageDialog* dialog = MessageDialog::Instance();
  // Any open message counts; the text is not compared as it is in OnControllersRestored.
  return dialog != nullptr && dialog->IsOpen();
}

bool GameManager::IsPointerAllowed() {
  if (Bootstrapper::Instance() != nullptr) return false;
  if (StepProgressBar::Instance() != nullptr) return false;
  const SessionReporter* reporter = SessionReporter::Instance();
  // A missing reporter hides the pointer just as a confirmed quit does.
  if (reporter == nullptr || reporter->QuitConfirmed) return false;
  // The player's existence is not enough: its context must also be on top, so another context
  // opened over a sequence no longer hides the pointer for this reason.
  if (EventSequencePlayer::Instance() != nullptr && InputContextStack::GetCurrent() == InputContext::EventSequence) {
    return false;
  }
  // No idle timer yet counts as no idle demo.
  return !IdleTimeout::IsIdleModeActive();
}

void GameManager::MaintainGamepadSelection() {
  // Also guards the dereference of the front-end menu further down.
  if (FrontEndMenu::Instance() == nullptr) return;
  if (const MessageDialog* dialog = MessageDialog::Instance(); dialog != nullptr && dialog->IsOpen()) {
    // An open message outranks the other screens here: no default is chosen until it closes.
    UISelection::Select(nullptr, false);
    return;
  }
  if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) {
    const engine::GameObject* selected = Selected();
    const engine::Transform* parent = selected != nullptr ? selected->GetTransform().Parent() : nullptr;
    // A key is recognised as a direct child of the key container. No selection, or one elsewhere,
    // moves to the default key, while moving between keys is left alone.
    const bool onKey = parent != nullptr && keyboard->KeyContainer && &parent->GetGameObject() == keyboard->KeyContainer.Get();
    if (!onKey) UISelection::Select(keyboard->DefaultKey.Get(), false);
    return;
  }
  // From here on a visible selection is kept, so the user's own moves are not overwritten every
  // frame. The message and keyboard checks come earlier because they must override even a valid
  // selection.
  if (const engine::GameObject* selected = Selected(); selected != nullptr && selected->ActiveInHierarchy()) return;
  if (MenuActions* actions = MenuActions::Instance()) {
    UISelection::Select(actions->defaultSelection.Get(), false);
    return;
  }
  if (ConfirmPanel* panel = ConfirmPanel::Instance(); panel != nullptr && panel->IsOpen()) {
    engine::GameObject* button = panel->firstButtonRoot.Get();
    // A button root without a selectable component gives null, which leaves the selection
    // unchanged.
    SelectUnlessSelected(button != nullptr ? button->GetComponent<engine::ui::Selectable>() : nullptr);
    return;
  }
  if (TextSubmitDialog* dialog = TextSubmitDialog::Instance(); dialog != nullptr && dialog->IsOpen()) {
    SelectUnlessSelected(dialog->DefaultSelection.Get());
    return;
  }
  const UiRoot* root = UiRoot::Instance();
  const bool pauseShown = root != nullptr && root->PauseMenuObject && root->PauseMenuObject->ActiveInHierarchy();
  // Requires the main view as well as a visible menu; with the settings view open, the settings
  // branch below decides.
  if (pauseShown && PauseMenu::PauseView() == PauseMenu::kMainView) {
    UISelection::Select(PauseMenu::FirstButton(), false);
    return;
  }
  const FrontEndMenu& menu = *FrontEndMenu::Instance();
  // The front end's settings page counts only without a session; otherwise the pause view decides.
  // Both cases share the same lookup by settings tab.
  const bool titleSettings = SessionController::Instance() == nullptr && menu.CurrentPage() == MenuPage::Settings;
  if (titleSettings || PauseMenu::PauseView() == PauseMenu::kSettingsView) {
    if (engine::ui::Selectable* control = SettingsDefault(menu)) UISelection::Select(control, false);
    return;
  }
  // Only these two pages have a default here; on other pages the selection stays as it is.
  if (menu.CurrentPage() == MenuPage::ResultListPage) {
    if (engine::ui::Selectable* row = FirstResultRow(menu)) UISelection::Select(row, false);
  } else if (menu.CurrentPage() == MenuPage::BackPage) {
    if (engine::ui::Selectable* element = menu.BackPageDefault.Get()) UISelection::Select(element, false);
  }
}

}  // namespace gamecore
