// The pause menu: opening and closing, its three views, Back, the main page's navigation and the
// confirmations.
#include "gamecore/menus/pause_menu.h"

#include "engine/core/application.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/core/session_controller.h"
#include "gamecore/editor/level_editor_controller.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/game_hud.h"
#include "gamecore/hud/help_context_marker.h"
#include "gamecore/hud/how_to_play_book.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/hud/ui_root.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/pause_menu_names.h"
#include "gamecore/platform/platform_services.h"
#include "gamecore/platform/session_reporter.h"

namespace gamecore {
namespace {

namespace names = pause_menu_names;

// The control index whose icon RefreshBackGlyph shows whenever the input mode is not gamepad.
constexpr int kEscapeControlIndex = 60;

// State behind the static accessors. It lives outside the component, so it can be read and set
// while no menu exists, and only Reset puts all four values back together.
struct Statics {
  std::int32_t view = PauseMenu::kClosedView;
  bool quitRunning = false;
  std::int32_t helpPage = 0;
  bool helpFromGameplay = false;
};

// Built on first use and never moved, so the references handed out by PauseView,
// QuitToTitleRunning and HelpFromGameplay stay valid, even across Reset, which assigns in place.
Statics& S() {
  static Statics statics;
  return statics;
}

// A reference that yields no object is skipped, so one unset panel does not stop the rest of a
// view change.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

// The object a button's visibility is set on: its root, else its selectable's object.
engine::GameObject* ObjectOf(const PauseMenuButton& button) {
  if (engine::GameObject* root = button.root.Get()) return root;
  if (engine::ui::Selectable* selectable = button.selectable.Get()) return &selectable->GetGameObject();
  return nullptr;
}

// With neither a root nor a selectable there is nothing to switch, and the call has no effect.
void Show(const PauseMenuButton& button, bool shown) {
  if (engine::GameObject* object = ObjectOf(button)) object->SetActive(shown);
}

void CloseKeyboard() {
  if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) {
    keyboard->Close();
  }
}

// False outside edit mode even if an editor object still reports changes. The quit confirmations
// use the answer to choose the unsaved-changes text.
bool EditorDirty() {
  const SessionController* session = SessionController::Instance();
  if (session == nullptr || !session->IsEditing()) return false;
  const LevelEditorController* editor = LevelEditorController::Instance();
  return editor != nullptr && editor->IsDirty();
}

}  // namespace

PauseMenu* PauseMenu::Instance() { return engine::SceneInstance<PauseMenu>::Get(); }
// Hands out the stored value itself, so a caller can also write the view. Writing it switches no
// panels; the Show methods do both.
std::int32_t& PauseMenu::PauseView() { return S().view; }
bool& PauseMenu::QuitToTitleRunning() { return S().quitRunning; }
std::int32_t PauseMenu::LastHintPage() { return S().helpPage; }
void PauseMenu::SetLastHintPage(std::int32_t page) { S().helpPage = page; }
bool& PauseMenu::HelpFromGameplay() { return S().helpFromGameplay; }

// Null also when the menu lives but its resume button has no selectable.
engine::ui::Selectable* PauseMenu::FirstButton() {
  const PauseMenu* menu = Instance();
  return menu != nullptr ? menu->resume.selectable.Get() : nullptr;
}

// Clears the singleton claim along with the shared state. Afterwards Instance finds no menu until
// another Awake claims the slot.
void PauseMenu::Reset() {
  engine::SceneInstance<PauseMenu>::Reset();
  S() = Statics{};
}

// The order is a contract with kKeys in Relocalize, which pairs the two lists by index. A button
// added, removed or moved here needs the same change there, or labels get the wrong text or the
// loop reads past the keys.
std::vector<PauseMenuButton*> PauseMenu::LabelledButtons() {
  return {&resume, &restart, &howToPlay, &backToEditor, &saveLayout, &testPlay,
          &checkLevel, &share, &settings, &quitToTitle, &quitGame};
}

void PauseMenu::Awake() {
  engine::SceneInstance<PauseMenu>::Claim(this);
  // The visibility pass in OnEnable leaves this button alone, so it is switched on once here.
  Show(quitGame, true);
}

void PauseMenu::OnDestroy() { engine::SceneInstance<PauseMenu>::Release(this); }

// Runs on each activation of the object, so the buttons are fitted afresh to the current session
// every time the menu opens.
void PauseMenu::OnEnable() {
  // 1.
  Relocalize();
  RefreshBackGlyph();
  // 2.
  if (GameHud* hud = GameHud::Instance()) {
    // Must be read before the HUD is hidden below. Read afterwards it would be false, and
    // OnDisable would leave the HUD hidden when the menu closes.
    hudWasActive = hud->GetGameObject().ActiveInHierarchy();
    rememberedHelpPage = HelpContextMarker::CurrentPage();
    hud->GetGameObject().SetActive(false);
  }
  // 3.
  if (const SessionController* session = SessionController::Instance()) {
    const bool editing = session->IsEditing();
    LevelStore* store = LevelStore::Instance();
    const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
    // TestPlayRoutine sets this flag on the layout it starts, so outside edit mode it marks a
    // level that came from the editor and can go back to it.
    const bool ownLayout = record != nullptr && record->layout.thumbnailKeyEnabled;
    // Play and edit mode show opposite sets. In a test play, restart, howToPlay and backToEditor
    // appear; in the editor, saveLayout, testPlay and checkLevel do, with share added only if
    // online features are on.
    Show(restart, !editing);
    Show(howToPlay, !editing);
    Show(saveLayout, editing);
    Show(testPlay, editing);
    Show(checkLevel, editing);
    Show(share, editing && PlatformServices::AreOnlineFeaturesEnabled());
    Show(backToEditor, !editing && ownLayout);
  } else {
    // Without a session only restart is hidden; the other buttons keep the visibility they had.
    Show(restart, false);
  }
  // 4.
  S().view = kMainView;
  SelectButton(resume);
  // 5.
  languageChanged_ = GlobalEvents::LanguageChanged().Subscribe(engine::Delegate<void()>::Member<&PauseMenu::Relocalize>(this));
  controlsChanged_ =
      ControlsSettingsPanel::ControlsChanged().Subscribe(engine::Delegate<void()>::Member<&PauseMenu::RefreshBackGlyph>(this));
  // 6.
  InputContextStack::Push(InputContext::PauseMenu);
}

// The closing work sits here rather than in Close because StartQuitToTitle deactivates the object
// directly. Either way the HUD, the subscriptions and the input context are put back.
void PauseMenu::OnDisable() {
  S().view = kClosedView;
  // If this stayed true, the next help book opened from the main page would close the whole menu
  // on Back.
  S().helpFromGameplay = false;
  if (GameHud* hud = GameHud::Instance()) hud->GetGameObject().SetActive(hudWasActive);
  // Replacing both subscriptions with empty ones drops those taken in OnEnable, so a closed menu
  // is not called and reopening does not subscribe twice.
  languageChanged_ = engine::Subscription();
  controlsChanged_ = engine::Subscription();
  InputContextStack::PopIfTop(InputContext::PauseMenu);
}

void PauseMenu::Update() {
  // Relinked every frame, so a button shown or hidden while the page is open joins or leaves the
  // navigation at once.
  if (S().view == kMainView) LinkVisibleButtons();
  // Under the credits the page's tab and credits keys belong to the credits.
  if (S().view == kSettingsView && InputContextStack::GetCurrent() != InputContext::Credits) {
    if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->UpdateSettingsPage();
  }
}

void PauseMenu::Relocalize() {
  static constexpr const char* kKeys[] = {names::kResumeKey,       names::kRestartKey,   names::kHowToPlayKey,
                                          names::kBackToEditorKey, names::kSaveLayoutKey, names::kTestPlayKey,
                                          names::kCheckLevelKey,   names::kShareKey,      names::kSettingsKey,
                                          names::kQuitToTitleKey,  names::kQuitGameKey};
  const std::vector<PauseMenuButton*> buttons = LabelledButtons();
  // Bounded by the button list, not by kKeys, so the keys must be at least as many as the buttons.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (engine::ui::Text* label = buttons[i]->label.Get()) label->SetText(Localization::Get(kKeys[i]));
  }
  if (engine::ui::Text* label = backLabel.Get()) label->SetText(Localization::Get(names::kBackLabelKey));
}

// Called on opening and again whenever the controls change. In gamepad mode the icon depends on
// the platform's confirm layout; without a glyph image or an icon library the old picture stays.
void PauseMenu::RefreshBackGlyph() {
  engine::ui::Image* glyph = backGlyph.Get();
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (glyph == nullptr || icons == nullptr) return;
  if (InputMode::IsGamepadMode()) {
    glyph->SetSprite(icons->IconForButton(InputPlayer::First, PlatformServices::IsStandardConfirmLayout() ? 2 : 1));
  } else {
    glyph->SetSprite(icons->IconForControlIndex(kEscapeControlIndex));
  }
}

void PauseMenu::SelectButton(const PauseMenuButton& button) const {
  if (engine::ui::EventSystem::Current() == nullptr) return;
  UISelection::Select(button.selectable.Get(), false);
}

void PauseMenu::Resume() { Close(); }

void PauseMenu::Close() {
  // Uses up the confirm and Enter presses that may have chosen a button here, so the level does
  // not react to the same press once the menu is gone.
  InputState::ConsumePlayerPress(InputPlayer::First, static_cast<LogicalButton>(CoreHelpers::ConfirmButtonId()));
  InputState::ConsumeKeyPress(InputKey::Enter);
  UiRoot* root = UiRoot::Instance();
  if (root != nullptr && root->PauseMenuObject) {
    // Deactivating the object triggers OnDisable, which does the remaining cleanup. The object
    // held by UiRoot is preferred, and the component's own object is the fallback.
    root->PauseMenuObject->SetActive(false);
  } else {
    GetGameObject().SetActive(false);
  }
}

// Restores only the menu's own panels. Callers must first close the settings page or hide the help
// book, since neither is touched here.
void PauseMenu::ShowMainPage() {
  for (const engine::Ref<engine::GameObject>& panel : mainPanels) SetActive(panel, true);
  SetActive(subViewContainer, false);
  SelectButton(resume);
  S().view = kMainView;
}

// Does nothing when no title page is current. Otherwise the on-screen keyboard is closed before
// the page under it is hidden.
void PauseMenu::CloseTitlePage() {
  FrontEndMenu* menu = FrontEndMenu::Instance();
  if (menu == nullptr || menu->CurrentPage() == MenuPage::None) return;
  CloseKeyboard();
  menu->HidePage();
  menu->SetCurrentPage(MenuPage::None);
}

// The title menu's page is set up first, then the main panels give way to the sub-view container.
// The view changes even without a title menu, so Back still leads to the main page.
void PauseMenu::ShowSettings() {
  CloseTitlePage();
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) {
    CloseKeyboard();
    menu->HidePage();
    menu->SetCurrentPage(MenuPage::Settings);
    SetActive(menu->SettingsRoot, true);
    SetActive(menu->SettingsFrame, true);
    menu->ApplySettingsTab();
  }
  for (const engine::Ref<engine::GameObject>& panel : mainPanels) SetActive(panel, false);
  SetActive(subViewContainer, true);
  S().view = kSettingsView;
}

void PauseMenu::ShowHelpBook() {
  CloseTitlePage();
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) SetActive(menu->HelpBook, true);
  for (const engine::Ref<engine::GameObject>& panel : mainPanels) SetActive(panel, false);
  SetActive(subViewContainer, true);
  S().view = kHelpView;
  // kNoHelpPage (39) means no page was noted on opening. A remembered 12 opens page 12; a
  // remembered 39 with a last hint page of 5 opens page 5.
  const std::int32_t page = rememberedHelpPage == kNoHelpPage ? LastHintPage() : rememberedHelpPage;
  // The book has pages 0 to 38; anything else leaves it as it is.
  if (HowToPlayBook* book = HowToPlayBook::Instance(); book != nullptr && page >= 0 && page < kNoHelpPage) {
    book->ShowPage(page);
  }
}

// The bindings are saved before the settings file mirrors them. Each step tolerates a missing
// title menu or settings file, so the main page is reached regardless.
void PauseMenu::LeaveSettings() {
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) menu->CloseSettingsView();
  ControlsSettingsPanel::SaveBindings();
  if (SettingsFile* file = SettingsFile::Instance()) file->MirrorBindings();
  GameManager::ApplyVSyncSetting();
  ShowMainPage();
}

// Goes to the main page even when the book was opened from gameplay; only Back looks at that flag.
void PauseMenu::CloseHelpBook() {
  if (FrontEndMenu* menu = FrontEndMenu::Instance()) SetActive(menu->HelpBook, false);
  ShowMainPage();
}

void PauseMenu::Back() {
  switch (S().view) {
    case kMainView: Close(); return;
    case kSettingsView: {
      const FrontEndMenu* menu = FrontEndMenu::Instance();
      // While the keyboard tab waits for a key to bind, Back is ignored, so the page does not
      // close under the overlay.
      if (menu != nullptr && menu->CurrentSettingsTab() == SettingsTab::KeyboardBindings &&
          ControlsSettingsPanel::IsPressKeyOverlayActive()) {
        return;
      }
      LeaveSettings();
      return;
    }
    case kHelpView:
      if (FrontEndMenu* menu = FrontEndMenu::Instance()) SetActive(menu->HelpBook, false);
      ShowMainPage();
      // ShowMainPage has already set the view to 1, so the nested Back takes the main-page case
      // and closes the menu: 3, then 1, then 0. Passing through the main page also restores its
      // panels, which OnEnable does not do.
      if (S().helpFromGameplay) {
        S().helpFromGameplay = false;
        Back();
      }
      return;
    default: return;
  }
}

// Links the active buttons into a ring in list order, skipping hidden ones. With none active the
// loop does not run, so the modulo never sees zero; a single button links to itself.
void PauseMenu::LinkVisibleButtons() {
  std::vector<engine::ui::Selectable*> active;
  for (const engine::Ref<engine::ui::Selectable>& entry : navigationList) {
    engine::ui::Selectable* selectable = entry.Get();
    if (selectable != nullptr && selectable->GetGameObject().ActiveInHierarchy()) active.push_back(selectable);
  }
  const std::size_t count = active.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Starts from the button's present navigation, so links other than up and down are kept.
    engine::ui::Navigation navigation = active[i]->GetNavigation();
    navigation.mode = engine::ui::Navigation::Mode::Explicit;
    // Adding count before subtracting keeps the unsigned index from wrapping below zero. With
    // three buttons, the first goes up to (0 + 3 - 1) % 3 = 2, and the last goes down to (2 + 1) %
    // 3 = 0.
    navigation.selectOnUp = active[(i + count - 1) % count];
    navigation.selectOnDown = active[(i + 1) % count];
    active[i]->SetNavigation(std::move(navigation));
  }
}

// --- confirmations ---

namespace {

// A callback on the menu that does nothing once the menu is gone.
template <void (PauseMenu::*Handler)()>
MessageDialog::Callback On(PauseMenu* menu) {
  return [self = engine::Ref<PauseMenu>(menu)] {
    if (PauseMenu* live = self.Get()) (live->*Handler)();
  };
}

// Without a dialog neither callback runs, so nothing is restarted or quit unasked.
void Ask(const char* titleKey, const char* textKey, MessageDialog::Callback yes, MessageDialog::Callback no) {
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) return;
  dialog->Show(Localization::Get(titleKey), Localization::Get(textKey), Localization::Get(names::kYesKey),
               Localization::Get(names::kNoKey), nullptr, std::move(yes), std::move(no), 0);
}

void ClearSelection() {
  if (engine::ui::EventSystem::Current() != nullptr) UISelection::Select(nullptr, false);
}

}  // namespace

// The selection is cleared so that no menu button stays selected behind the dialog; answering no
// selects the restart button again.
void PauseMenu::ConfirmRestart() {
  ClearSelection();
  Ask(names::kRestartKey, names::kRestartQuestionKey, On<&PauseMenu::Restart>(this), On<&PauseMenu::ReselectRestart>(this));
}

void PauseMenu::ConfirmQuitToTitle() {
  ClearSelection();
  // Both branches lead to the same two handlers; unsaved editor changes alter only the texts.
  if (EditorDirty()) {
    Ask(names::kQuitGameKey, names::kUnsavedChangesKey, On<&PauseMenu::CloseAndQuitToTitle>(this),
        On<&PauseMenu::ReselectQuitToTitle>(this));
  } else {
    Ask(names::kQuitToTitleKey, names::kQuitToTitleQuestionKey, On<&PauseMenu::CloseAndQuitToTitle>(this),
        On<&PauseMenu::ReselectQuitToTitle>(this));
  }
}

void PauseMenu::ConfirmQuitGame() {
  ClearSelection();
  Ask(names::kQuitGameKey, EditorDirty() ? names::kUnsavedChangesKey : names::kQuitQuestionKey,
      On<&PauseMenu::QuitGame>(this), On<&PauseMenu::ReselectQuitGame>(this));
}

void PauseMenu::ReselectRestart() { SelectButton(restart); }

// Sets the selection on the event system directly instead of through SelectButton. A missing
// button clears the selection.
void PauseMenu::ReselectQuitToTitle() {
  engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  engine::ui::Selectable* button = quitToTitle.selectable.Get();
  if (events != nullptr) events->SetSelectedGameObject(button != nullptr ? &button->GetGameObject() : nullptr);
}

void PauseMenu::ReselectQuitGame() { SelectButton(quitGame); }

void PauseMenu::Restart() {
  // Closing first brings back the HUD and the input context before the level reloads.
  Close();
  if (SessionController* session = SessionController::Instance()) session->ReloadLevel();
  if (SessionReporter* reporter = SessionReporter::Instance()) reporter->Report(false);
}

void PauseMenu::CloseAndQuitToTitle() {
  Close();
  // The routine is started on the GameManager, not on this component, whose object Close has just
  // deactivated.
  StartQuitToTitle();
}

void PauseMenu::QuitGame() {
  StartQuitToTitle();
  // Quit is called here only when there is no reporter. Both paths go on to request the quit
  // scene, and its loading is not waited for.
  if (SessionReporter* reporter = SessionReporter::Instance()) {
    reporter->Report(true);
  } else {
    engine::Application::Quit(0);
  }
  engine::SceneManager::LoadSceneAsync(names::kQuitScene);
}

}  // namespace gamecore
