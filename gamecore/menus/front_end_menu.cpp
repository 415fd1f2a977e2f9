// The title menu: wake and start, the frame's input, Back, pages, menu tabs and settings tabs.
#include "gamecore/menus/front_end_menu.h"

#include <stdexcept>
#include <string>

#include "engine/coro/waits.h"
#include "engine/core/application.h"
#include "engine/core/scene_instance.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/bootstrapper.h"
#include "gamecore/core/data_tables.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/hud/idle_timeout.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/input_types.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/achievement_grid_panel.h"
#include "gamecore/menus/audio_settings_panel.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/credits_screen.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/graphics_settings_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/platform/account_service.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/screen_panel_base.h"
#include "gamecore/platform/session_reporter.h"
#include "gamecore/platform/steam_platform.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "gamecore/presentation/sfx_pool.h"
#include "gamecore/widgets/step_progress_bar.h"

namespace gamecore {
namespace {

// Both numbers are compared with the top of the input context stack. kCreditsContext has to equal
// the context CreditsScreen pushes, otherwise Update would go on reading menu input underneath the
// credits.
constexpr std::int32_t kMessageBoxContext = 2;
constexpr std::int32_t kCreditsContext = 8;

// An empty or dead reference is skipped, so callers can pass scene references that were never
// assigned.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

// A missing object counts as inactive. For IsSettingsTabReachable this means that a tab whose
// marker is not assigned is skipped rather than shown.
bool IsActiveInHierarchy(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* live = object.Get();
  return live != nullptr && live->ActiveInHierarchy();
}

// With no keyboard instance the answer is false, so the input gates in Update treat a scene
// without one as having it closed.
bool KeyboardOpen() {
  const OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance();
  return keyboard != nullptr && keyboard->IsOpen();
}

void CloseKeyboard() {
  if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) {
    keyboard->Close();
  }
}

bool TextSubmitOpen() {
  const TextSubmitDialog* dialog = TextSubmitDialog::Instance();
  return dialog != nullptr && dialog->IsOpen();
}

// The selected UI object carries a text input field and is active in the hierarchy.
bool TextFieldSelected() {
  // Used to keep letter shortcuts such as Q, E, A, D and C from switching tabs while the player
  // types them into a field.
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  if (events == nullptr) return false;
  engine::GameObject* selected = events->CurrentSelectedGameObject();
  return selected != nullptr && selected->ActiveInHierarchy() &&
         selected->GetComponent<engine::ui::InputField>() != nullptr;
}

// A plain cast without a range check. It exists because CoreHelpers hands out the cancel button as
// an int id, while InputState takes a LogicalButton.
LogicalButton Pad(int id) { return static_cast<LogicalButton>(id); }

}  // namespace

FrontEndMenu* FrontEndMenu::Instance() { return engine::SceneInstance<FrontEndMenu>::Get(); }

// Clears what is shared by all instances: the registered menu, the game-start flag and the layout
// folder. The fields of a menu that is still alive keep their values.
void FrontEndMenu::Reset() {
  engine::SceneInstance<FrontEndMenu>::Reset();
  StartingFlag() = false;
  LayoutFolderSlot().clear();
}

// Stays silent unless both the pool and the asset hub exist, so it can be called without checking
// for either.
void FrontEndMenu::PlayClick() const {
  SfxPool* pool = SfxPool::Instance();
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->uiConfirm);
}

// A null selectable leaves the current selection alone, even when clearFirst is true.
void FrontEndMenu::SelectEntry(engine::ui::Selectable* selectable, bool clearFirst) {
  if (engine::ui::EventSystem::Current() == nullptr || selectable == nullptr) return;
  UISelection::Select(selectable, clearFirst);
}

bool FrontEndMenu::IdleDemoRunning() const { return IdleTimeout::IsIdleModeActive(); }

// Registers the menu, then puts the scene objects into their first state before Start reads any
// settings. The deferred behaviours stay disabled until EnableDeferredBehaviours is called.
void FrontEndMenu::Awake() {
  engine::SceneInstance<FrontEndMenu>::Claim(this);
  for (const engine::Ref<engine::Component>& behaviour : DeferredBehaviours) {
    if (engine::Component* live = behaviour.Get()) live->SetEnabled(false);
  }
  const bool onDeck = SteamPlatform::IsRunningOnSteamDeck();
  SetActive(StartupObjects[0], true);
  // Switching this marker off also takes the tab out of the cycle, because IsSettingsTabReachable
  // reads it. On a Steam Deck, Next on Audio therefore lands on PadControls instead of
  // KeyboardBindings.
  SetActive(KeyboardTabMarker, !onDeck);
  SetActive(SteamDeckObjects[0], !onDeck);
  SetActive(GraphicsTabMarker, true);
  SetActive(SteamDeckObjects[1], !onDeck);
  SetActive(StartupObjects[1], true);
  SetActive(StartupObjects[2], false);
  if (ScreenPanelBase* account = AccountPanel.Get()) {
    account->AddListener(engine::Delegate<void()>::Member<&FrontEndMenu::OnAccountPanelAction>(this));
  }
  // Log-in triggers two separate listeners, each with its own subscription that has to be kept in
  // a field for as long as the menu should be called.
  loggedInLayouts_ =
      BackendSession::LoggedIn().Subscribe(engine::Delegate<void()>::Member<&FrontEndMenu::LoadBuiltInLayouts>(this));
  loggedInCatalogue_ =
      BackendSession::LoggedIn().Subscribe(engine::Delegate<void()>::Member<&FrontEndMenu::FetchCatalogue>(this));
  // Called directly as well as on log-in, so the built-in lists are requested even if no log-in
  // ever comes. The method has to cope with running more than once.
  LoadBuiltInLayouts();
  SetActive(CatalogueCompanion, false);
  // The catalogue view starts out hidden. StartChecks relies on this when it decides whether a
  // stored catalogue view can be restored.
  if (StatefulButton* button = CatalogueViewButton.Get()) button->GetGameObject().SetActive(false);
}

// The subscribed delegates are bound to this menu, so the held subscriptions are replaced with
// empty ones when it goes away.
void FrontEndMenu::OnDestroy() {
  loggedInLayouts_ = engine::Subscription();
  loggedInCatalogue_ = engine::Subscription();
  controlsChanged_ = engine::Subscription();
}

// The order matters: the panels load their settings before StartChecks refreshes their texts, and
// StartChecks restores the level view before CheckAccountState may open the level-list page that
// displays it.
void FrontEndMenu::Start() {
  if (GeneralSettingsPanel* general = GeneralSettingsPanel::Instance()) general->Load();
  if (AudioSettingsPanel* audio = AudioSettingsPanel::Instance()) audio->Load();
  GraphicsSettingsPanel::Load();
  ControlsSettingsPanel::Load();
  controlsChanged_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&FrontEndMenu::RefreshPromptIcons>(this));
  StartChecks();
  CheckAccountState();
  DataTables::LoadAll();
}

void FrontEndMenu::StartChecks() {
  RefreshTexts();
  if (!engine::Application::IsInternetReachable()) StartCoroutine(NoInternetRoutine());
  // View 0 is used both when there is no settings file and when the key is absent from it.
  std::int32_t view = 0;
  if (SettingsFile* store = SettingsFile::Instance()) {
    view = store->Settings.GetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, 0);
  }
  levelView_ = static_cast<LevelView>(view);
  const StatefulButton* catalogueButton = CatalogueViewButton.Get();
  // A stored catalogue view is usable only while its button is visible. If the button is missing
  // or still hidden from Awake, the menu falls back to the built-in groups, so the player does not
  // land on a view that has no visible button.
  if (levelView_ == LevelView::CatalogueRows &&
      (catalogueButton == nullptr || !catalogueButton->GetGameObject().ActiveInHierarchy())) {
    levelView_ = LevelView::BuiltInGroups;
    ScrollToFirstGroup();
  }
  engine::QualitySettings::SetVSyncCount(1);
  // The coroutine is started on the account service, not on the menu, so it belongs to that
  // component.
  if (AccountService* account = AccountService::Instance()) account->StartCoroutine(account->RefreshRoutine(false));
}

// The account tab starts hidden, which also makes IsSettingsTabReachable skip it. Without a
// signed-in account the level-list page is opened by clicking its tab, the same path a player's
// click takes.
void FrontEndMenu::CheckAccountState() {
  if (StatefulButton* accountTab = SettingsTabButtons[5].Get()) accountTab->GetGameObject().SetActive(false);
  const AccountService* account = AccountService::Instance();
  if (account == nullptr || !account->SignedIn) ClickButton(static_cast<std::int32_t>(MenuPage::LevelListPage));
}

namespace {
// Reads the stack afresh on each call, so the wait that uses it ends once another context is on
// top.
struct MessageBoxOnTop {
  bool operator()() const { return InputContextStack::GetCurrent() == kMessageBoxContext; }
};
}  // namespace

// Waits until no message box is on top, so this notice does not cover one that is already open.
// Reachability is tested again after the wait because the connection may have returned in the
// meantime.
engine::Coroutine FrontEndMenu::NoInternetRoutine() {
  const MessageBoxOnTop messageBoxOnTop;
  co_await engine::WaitWhile(messageBoxOnTop);
  if (engine::Application::IsInternetReachable()) co_return;
  if (MessageDialog* dialog = MessageDialog::Instance()) {
    dialog->Show(Localization::Get(menu_names::kNoInternetTitleKey), Localization::Get(menu_names::kNoInternetTextKey),
                 Localization::Get(menu_names::kNoInternetButtonKey), std::string(), nullptr, nullptr, nullptr, 0);
  }
}

// Runs the frame in a fixed order: blocking overlays first, then Back, then the menu tabs, then
// the current page. Each early return leaves the whole frame's input to whatever is open above the
// menu.
void FrontEndMenu::Update() {
  if (TextSubmitOpen()) return;
  if (StepProgressBar::Instance() != nullptr) return;
  if (Bootstrapper::Instance() != nullptr) return;
  // The press that closed the credits is left for other readers; it is not the page's Back.
  const bool credits = InputContextStack::GetCurrent() == kCreditsContext;
  // True for a single frame. With context 8 on top in frame 10 and gone in frame 11, frame 11 has
  // creditsOnTop_ true and credits false, so it is skipped; frame 12 runs normally. The field has
  // to be updated before the return below, or the menu would never take input again.
  const bool creditsLeft = creditsOnTop_ && !credits;
  creditsOnTop_ = credits;
  if (credits || creditsLeft) return;

  // While the on-screen keyboard is open, Escape and cancel are not read as Back.
  if (!KeyboardOpen()) {
    // During a rebinding Escape does not count as Back, so pressing it there cannot also leave the
    // page.
    const bool escape = InputState::WasKeyPressed(InputKey::Escape) && !ControlsSettingsPanel::IsRebinding();
    const bool cancel = InputState::WasPlayerPressed(InputPlayer::First, Pad(CoreHelpers::CancelButtonId()));
    // The recent-use check applies to both inputs: if Escape was just used elsewhere, a pad cancel
    // in that time is ignored as well.
    if ((escape || cancel) && !KeyBindings::WasKeyUsedRecently(InputKey::Escape)) Back();
  }
  if (!TextFieldSelected() && !KeyboardOpen() && !TextSubmitOpen() && !ControlsSettingsPanel::IsPressKeyOverlayActive()) {
    HandleMenuTabInput();
  }
  // currentPage_ is read only here, after Back and the tab input, so a page change they caused is
  // already in effect and the new page handles the rest of the frame.
  switch (currentPage_) {
    case MenuPage::UserPage: UpdateUserPage(); break;
    case MenuPage::LevelListPage: UpdateLevelPage(); break;
    case MenuPage::Settings: UpdateSettingsPage(); break;
    case MenuPage::ResultListPage:
      if (PagedEntryListPanel* list = ResultList.Get()) list->HandleInput();
      break;
    case MenuPage::Achievements:
      if (AchievementGridPanel* grid = AchievementGrid.Get()) grid->HandleNavigation();
      break;
    default: break;
  }
}

// Works through the special cases first, then toggles between the back page and the page it was
// opened from. From Achievements, the first Back stores Achievements and opens BackPage; the
// second returns to Achievements. On the account settings tab it does nothing.
void FrontEndMenu::Back() {
  if (currentPage_ == MenuPage::Settings && settingsTab_ == SettingsTab::Account) return;
  // Returns to the level list without touching rememberedPage_, so the page that BackPage leads to
  // stays the same.
  if (currentPage_ == MenuPage::ResultListPage) {
    ClickButton(static_cast<std::int32_t>(MenuPage::LevelListPage));
    return;
  }
  // Closes just the full catalogue list and stays on the same page. Another Back from the
  // catalogue rows then goes on to BackPage.
  if (currentPage_ == MenuPage::LevelListPage && levelView_ == LevelView::CatalogueList) {
    levelView_ = LevelView::CatalogueRows;
    SetActive(ResultListObjects[2], false);
    ApplyLevelView();
    return;
  }
  MenuPage target = MenuPage::BackPage;
  if (currentPage_ == MenuPage::BackPage) {
    // Before any page has been remembered this is MenuPage::None, and ClickButton does nothing if
    // no tab carries that id.
    target = rememberedPage_;
  } else {
    rememberedPage_ = currentPage_;
  }
  ClickButton(static_cast<std::int32_t>(target));
  PlayClick();
}

// The two directions exclude each other: when both are pressed in one frame, the previous tab
// wins.
void FrontEndMenu::HandleMenuTabInput() {
  if (InputState::WasKeyPressed(InputKey::Q) || InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::LeftShoulder)) {
    PreviousMenuTab();
  } else if (InputState::WasKeyPressed(InputKey::E) || InputState::WasPressed(LogicalButton::RightShoulder)) {
    NextMenuTab();
  }
}

namespace {
// The index of the current tab, or none.
std::optional<std::size_t> CurrentTabIndex(const std::vector<engine::Ref<ExclusiveQuillPanel>>& tabs) {
  // Gives no index both when no panel is current and when the current panel is not one of these
  // tabs. Next and Previous then do nothing, since they have no place to step from.
  if (!ExclusiveQuillPanel::Current()) return std::nullopt;
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (ExclusiveQuillPanel::IsCurrent(tabs[i])) return i;
  }
  return std::nullopt;
}
}  // namespace

void FrontEndMenu::NextMenuTab() {
  const std::optional<std::size_t> current = CurrentTabIndex(MenuTabs);
  if (!current) return;
  const std::size_t count = MenuTabs.size();
  // Starts one past the current tab and wraps, skipping missing and hidden tabs. With 6 tabs and
  // current 4, it tries 5, 0, 1, 2, 3 and finally 4 itself, so a lone visible tab is clicked
  // again.
  for (std::size_t step = 1; step <= count; ++step) {
    ExclusiveQuillPanel* tab = MenuTabs[(*current + step) % count].Get();
    if (tab == nullptr || !tab->GetGameObject().ActiveInHierarchy()) continue;
    if (engine::ui::Button* button = tab->TabButton.Get()) button->OnClick().Raise();
    PlayClick();
    return;
  }
}

void FrontEndMenu::PreviousMenuTab() {
  const std::optional<std::size_t> current = CurrentTabIndex(MenuTabs);
  if (!current) return;
  const std::size_t count = MenuTabs.size();
  for (std::size_t step = 1; step <= count; ++step) {
    // Adding count * step before subtracting keeps the unsigned sum from going below zero. With 6
    // tabs and current 0, step 1 gives (0 + 6 - 1) % 6 = 5 and step 2 gives (0 + 12 - 2) % 6 = 4.
    ExclusiveQuillPanel* tab = MenuTabs[(*current + count * step - step) % count].Get();
    if (tab == nullptr || !tab->GetGameObject().ActiveInHierarchy()) continue;
    if (engine::ui::Button* button = tab->TabButton.Get()) button->OnClick().Raise();
    PlayClick();
    return;
  }
}

// Raises the tab's own click event instead of calling ShowPage, so everything listening to that
// button reacts as it would to a player. A hidden tab is clicked too, since visibility is not
// checked here.
void FrontEndMenu::ClickButton(std::int32_t id) {
  for (const engine::Ref<ExclusiveQuillPanel>& tab : MenuTabs) {
    ExclusiveQuillPanel* live = tab.Get();
    if (live == nullptr || static_cast<std::int32_t>(live->Page) != id) continue;
    if (engine::ui::Button* button = live->TabButton.Get()) button->OnClick().Raise();
    return;
  }
}

void FrontEndMenu::ShowPage(MenuPage page) {
  // Compares the stored value only. After SetCurrentPage has set a page without showing it, asking
  // for that same page here does nothing.
  if (page == currentPage_) return;
  CloseKeyboard();
  // Has to come before the assignment below, because HidePage uses currentPage_ to decide which
  // page's objects to switch off.
  HidePage();
  currentPage_ = page;
  switch (page) {
    case MenuPage::UserPage:
      SetActive(UserPageRoot, true);
      RefreshTexts();
      if (engine::ui::Selectable* anchor = UserAnchor.Get()) SelectEntry(anchor, false);
      break;
    case MenuPage::LevelListPage:
      for (const engine::Ref<engine::GameObject>& object : LevelListObjects) SetActive(object, true);
      // The page's objects are switched on first, then the current level view is applied on top of
      // them.
      ApplyLevelView();
      break;
    case MenuPage::Settings:
      SetActive(SettingsRoot, true);
      SetActive(SettingsFrame, true);
      ApplySettingsTab();
      break;
    case MenuPage::ResultListPage:
      for (const engine::Ref<engine::GameObject>& object : ResultListObjects) SetActive(object, true);
      break;
    case MenuPage::Achievements:
      SetActive(AchievementsRoot, true);
      if (AchievementGridPanel* grid = AchievementGrid.Get()) grid->Build();
      break;
    case MenuPage::BackPage: SetActive(BackPageRoot, true); break;
    default: break;
  }
}

// The last three objects are hidden along with the page, but ShowPage does not switch them on
// again; they are left to the page's own logic.
void FrontEndMenu::HideLevelListPage() {
  for (const engine::Ref<engine::GameObject>& object : LevelListObjects) SetActive(object, false);
  SetActive(ContinueObject, false);
  SetActive(PlayMarker, false);
  SetActive(ResultsPrompt, false);
}

// Leaves currentPage_ unchanged and returns true in every case. Calling ShowPage for the same page
// afterwards returns early, so the value has to change before that page can be shown again.
bool FrontEndMenu::HidePage() {
  switch (currentPage_) {
    case MenuPage::UserPage:
      SetActive(UserPageRoot, false);
      SetActive(UserEditPrompt, false);
      SetActive(UserTestPlayPrompt, false);
      SetActive(UserDeletePrompt, false);
      break;
    case MenuPage::LevelListPage: HideLevelListPage(); break;
    // Leaving the settings page goes through the full close, so pending graphics or key changes
    // are applied on the way out.
    case MenuPage::Settings: CloseSettingsView(); break;
    case MenuPage::ResultListPage:
      for (const engine::Ref<engine::GameObject>& object : ResultListObjects) SetActive(object, false);
      break;
    case MenuPage::Achievements: SetActive(AchievementsRoot, false); break;
    case MenuPage::BackPage: SetActive(BackPageRoot, false); break;
    default: break;
  }
  SetActive(TitleOverlay, false);
  return true;
}

// Tells the tab cycle which tabs to skip. General, Audio and PadControls are reachable in every
// case, so the cycle has somewhere to land.
bool FrontEndMenu::IsSettingsTabReachable(SettingsTab tab) const {
  switch (tab) {
    case SettingsTab::KeyboardBindings: return IsActiveInHierarchy(KeyboardTabMarker);
    case SettingsTab::Graphics: return IsActiveInHierarchy(GraphicsTabMarker);
    case SettingsTab::Account: {
      const StatefulButton* button = SettingsTabButtons[5].Get();
      // Checks the button's own flag, not its parents, so the account tab counts as reachable even
      // while the object holding the buttons is hidden.
      return button != nullptr && button->GetGameObject().ActiveSelf();
    }
    default: return true;
  }
}

// Steps through General, Audio, KeyboardBindings, PadControls, Graphics and Account, then back to
// General, passing over unreachable tabs. With both Graphics and Account unreachable, PadControls
// leads straight to General.
void FrontEndMenu::NextSettingsTab() {
  using T = SettingsTab;
  switch (settingsTab_) {
    case T::General: settingsTab_ = T::Audio; break;
    case T::Audio: settingsTab_ = IsSettingsTabReachable(T::KeyboardBindings) ? T::KeyboardBindings : T::PadControls; break;
    case T::KeyboardBindings: settingsTab_ = T::PadControls; break;
    case T::PadControls:
      settingsTab_ = IsSettingsTabReachable(T::Graphics)  ? T::Graphics
                     : IsSettingsTabReachable(T::Account) ? T::Account
                                                          : T::General;
      break;
    case T::Graphics:
      settingsTab_ = IsSettingsTabReachable(T::Account) ? T::Account : T::General;
      // Graphics choices are applied when the player leaves their tab. PreviousSettingsTab,
      // SelectSettingsTab and CloseSettingsView do the same, so a new way out of the tab needs
      // this call too.
      GraphicsSettingsPanel::Apply();
      break;
    case T::Account: settingsTab_ = T::General; break;
  }
  ApplySettingsTab();
}

void FrontEndMenu::PreviousSettingsTab() {
  using T = SettingsTab;
  switch (settingsTab_) {
    case T::General:
      // Wraps backwards from the first tab to the last reachable one, trying Account, then
      // Graphics, then PadControls.
      settingsTab_ = IsSettingsTabReachable(T::Account)    ? T::Account
                     : IsSettingsTabReachable(T::Graphics) ? T::Graphics
                                                           : T::PadControls;
      break;
    case T::Audio: settingsTab_ = T::General; break;
    case T::KeyboardBindings: settingsTab_ = T::Audio; break;
    case T::PadControls: settingsTab_ = IsSettingsTabReachable(T::KeyboardBindings) ? T::KeyboardBindings : T::Audio; break;
    case T::Graphics:
      settingsTab_ = T::PadControls;
      GraphicsSettingsPanel::Apply();
      break;
    case T::Account: settingsTab_ = IsSettingsTabReachable(T::Graphics) ? T::Graphics : T::PadControls; break;
  }
  ApplySettingsTab();
}

// Jumps directly to a tab. Choosing Graphics while already on it does not apply the graphics
// choices. The number is cast unchecked, so it has to be a SettingsTab value.
void FrontEndMenu::SelectSettingsTab(std::int32_t tab) {
  if (settingsTab_ == SettingsTab::Graphics && tab != static_cast<std::int32_t>(SettingsTab::Graphics)) {
    GraphicsSettingsPanel::Apply();
  }
  settingsTab_ = static_cast<SettingsTab>(tab);
  ApplySettingsTab();
}

void FrontEndMenu::ApplySettingsTab() {
  const auto current = static_cast<std::size_t>(settingsTab_);
  // There are five contents but six tab buttons. A tab value of 5 matches no content, so all five
  // go off, and the account panel handled below takes their place.
  for (std::size_t i = 0; i < SettingsTabContents.size(); ++i) SetActive(SettingsTabContents[i], i == current);
  if (ScreenPanelBase* account = AccountPanel.Get()) {
    if (settingsTab_ == SettingsTab::Account) {
      account->Show();
    } else {
      account->Hide();
    }
  }
  for (std::size_t i = 0; i < SettingsTabButtons.size(); ++i) {
    if (StatefulButton* button = SettingsTabButtons[i].Get()) button->SetSelected(i == current);
  }
  // A keyboard opened for a field on the previous tab must not stay open over the new one.
  CloseKeyboard();
}

// Hides the whole view but keeps settingsTab_, so the next ApplySettingsTab brings back the tab
// the player left.
void FrontEndMenu::CloseSettingsView() {
  SetActive(SettingsRoot, false);
  for (const engine::Ref<engine::GameObject>& content : SettingsTabContents) SetActive(content, false);
  if (ScreenPanelBase* account = AccountPanel.Get()) account->Hide();
  SetActive(SettingsFrame, false);
  if (settingsTab_ == SettingsTab::Graphics) GraphicsSettingsPanel::Apply();
  if (settingsTab_ == SettingsTab::KeyboardBindings) ControlsSettingsPanel::CommitBindings();
}

void FrontEndMenu::UpdateSettingsPage() {
  // Only the panel input depends on the page. The tab and credits shortcuts below run whatever
  // currentPage_ holds, so they also work for a caller that shows the settings view from another
  // page.
  if (currentPage_ == MenuPage::Settings) {
    switch (settingsTab_) {
      case SettingsTab::General:
        if (GeneralSettingsPanel* general = GeneralSettingsPanel::Instance()) general->HandleInput();
        break;
      case SettingsTab::Audio:
        if (AudioSettingsPanel* audio = AudioSettingsPanel::Instance()) audio->HandleInput();
        break;
      case SettingsTab::KeyboardBindings:
      case SettingsTab::PadControls: ControlsSettingsPanel::HandleInput(); break;
      default: break;
    }
  }
  if (TextFieldSelected()) return;
  // A press the controls step took (a reset, the key that ended a rebinding) is consumed; and
  // while a key is awaited, or in the frame it came, no key or trigger belongs to the page.
  if (ControlsSettingsPanel::IsPressKeyOverlayActive() || ControlsSettingsPanel::IsRebinding() ||
      ControlsSettingsPanel::RebindingEndedThisFrame()) {
    return;
  }
  // These helpers consume the press they find. Since || tests the pad first, the key is left
  // unconsumed when the pad button already matched.
  const auto pad = [](LogicalButton button) { return InputState::TryConsumePlayerPress(InputPlayer::First, button, true); };
  const auto key = [](InputKey k) { return InputState::TryConsumeKeyPress(k, true); };
  // One action per frame at most: previous tab, then next tab, then credits. The inputs have to
  // match what PromptInputOf returns for TabPrevious, TabNext and Credits, or the icons would show
  // the wrong buttons.
  if (pad(LogicalButton::LeftTrigger) || key(InputKey::A)) {
    PreviousSettingsTab();
    PlayClick();
  } else if (pad(LogicalButton::RightTrigger) || key(InputKey::D)) {
    NextSettingsTab();
    PlayClick();
  } else if (pad(LogicalButton::West) || key(InputKey::C)) {
    OpenCredits();
  }
}

void FrontEndMenu::OpenCredits() { CreditsScreen::Open(); }

void FrontEndMenu::OnAccountPanelAction() {
  // The title scene stays loaded during a level with the menu's object switched off. The check
  // keeps the shared account panel from changing pages then.
  if (GetGameObject().ActiveInHierarchy()) ClickButton(static_cast<std::int32_t>(MenuPage::BackPage));
}

void FrontEndMenu::ShowAccountPanel() {
  if (ScreenPanelBase* account = AccountPanel.Get()) account->Show();
}

// Rewrites the menu's own labels first and then has each settings panel redo its texts. Panels
// that do not exist yet are skipped.
void FrontEndMenu::RefreshTexts() {
  for (const MenuLabel& label : Labels) {
    if (engine::ui::Text* text = label.Text.Get()) text->SetText(Localization::Get(label.Key));
  }
  if (AudioSettingsPanel* audio = AudioSettingsPanel::Instance()) audio->RefreshLabels();
  if (GeneralSettingsPanel* general = GeneralSettingsPanel::Instance()) general->ApplyLanguage();
  ControlsSettingsPanel::RefreshRows();
  GraphicsSettingsPanel::RefreshTexts();
  // Done last, so these texts end up empty even if an earlier step wrote to them.
  for (const engine::Ref<engine::ui::Text>& cleared : ClearedTexts) {
    if (engine::ui::Text* text = cleared.Get()) text->SetText(std::string());
  }
}

// The table pairs each prompt with a pad button and a key. It only describes the input and does
// not drive it, so a changed binding in the page code has to be repeated here. Prompts for
// different pages may share inputs: Play and Edit both use confirm and Enter.
FrontEndMenu::PromptInput FrontEndMenu::PromptInputOf(MenuPrompt prompt) {
  using B = LogicalButton;
  using K = InputKey;
  const auto input = [](std::int32_t button, K key) { return PromptInput{button, static_cast<std::int32_t>(key)}; };
  const auto pad = [](B button) { return static_cast<std::int32_t>(button); };
  switch (prompt) {
    case MenuPrompt::TextSubmit: return input(pad(B::RightStickPress), K::O);
    case MenuPrompt::Continue: return input(pad(B::North), K::Space);
    case MenuPrompt::Play: return input(CoreHelpers::ConfirmButtonId(), K::Enter);
    case MenuPrompt::Results: return input(pad(B::LeftStickPress), K::LeftAlt);
    case MenuPrompt::Back: return input(CoreHelpers::CancelButtonId(), K::Escape);
    case MenuPrompt::Credits: return input(pad(B::West), K::C);
    case MenuPrompt::Edit: return input(CoreHelpers::ConfirmButtonId(), K::Enter);
    case MenuPrompt::TestPlay: return input(pad(B::North), K::Space);
    case MenuPrompt::Delete: return input(pad(B::West), K::Delete);
    case MenuPrompt::ViewPrevious:
    case MenuPrompt::TabPrevious: return input(pad(B::LeftTrigger), K::A);
    case MenuPrompt::ViewNext:
    case MenuPrompt::TabNext: return input(pad(B::RightTrigger), K::D);
    case MenuPrompt::Count: break;
  }
  // Reached for Count or a value outside the enum, which have no input to show.
  return PromptInput{0, 0};
}

void FrontEndMenu::RefreshPromptIcons() {
  const InputIconLibrary* library = InputIconLibrary::Instance();
  if (library == nullptr) return;
  const bool gamepad = InputMode::IsGamepadMode();
  // The index serves both as the slot in PromptIcons and as the MenuPrompt value, so the scene's
  // icon array has to follow the enum's order.
  for (std::size_t i = 0; i < kPromptCount; ++i) {
    engine::ui::Image* image = PromptIcons[i].Get();
    if (image == nullptr) continue;
    const PromptInput input = PromptInputOf(static_cast<MenuPrompt>(i));
    engine::ui::Sprite* sprite = nullptr;
    // Caught per icon, so one failed lookup leaves that image without a sprite while the loop
    // carries on with the others.
    try {
      sprite = gamepad ? library->IconForButton(InputPlayer::First, input.padButton)
                       : library->IconForControlIndex(input.key);
    } catch (const std::out_of_range&) {
      sprite = nullptr;  // no icon set for the player's family
    }
    image->SetSprite(sprite);
  }
}

// The counterpart to the loop in Awake: it enables the same list of behaviours again.
void FrontEndMenu::EnableDeferredBehaviours() {
  for (const engine::Ref<engine::Component>& behaviour : DeferredBehaviours) {
    if (engine::Component* live = behaviour.Get()) live->SetEnabled(true);
  }
}

void FrontEndMenu::QuitGame() {
  if (ProgressStore* progress = ProgressStore::Instance()) progress->Save();
  // At once, not after the usual short delay: the reporter closes the settings document as
  // soon as its request ends, which can be within that delay (or never come at time scale 0).
  if (AudioSettingsPanel* audio = AudioSettingsPanel::Instance()) audio->Save();
  ControlsSettingsPanel::SaveBindings();
  GraphicsSettingsPanel::Save();
  // With a reporter present, Quit is not called here and the end of the session is left to the
  // report. All saves have to be finished by this point.
  if (SessionReporter* reporter = SessionReporter::Instance()) {
    reporter->Report(true);
  } else {
    engine::Application::Quit(0);
  }
}

// Passes input to the result list without checking the page, unlike Update, which does so only on
// ResultListPage.
void FrontEndMenu::ForwardResultListInput() {
  if (PagedEntryListPanel* list = ResultList.Get()) list->HandleInput();
}

}  // namespace gamecore
