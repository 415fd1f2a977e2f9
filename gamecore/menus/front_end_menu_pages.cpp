// The title menu's level-list and user pages: level views, each page's frame input, the start
// actions and the new layout.
#include <openssl/rand.h>

#include <array>
#include <stdexcept>

#include "engine/ui/event_system.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/core/level_store.h"
#include "gamecore/foundation/core_helpers.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/on_screen_keyboard.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/input_context_stack.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/menus/paged_entry_list_panel.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Runs the title menu's level-list and user pages. Each page's update step turns at most one press
// per frame into an action, using the event system's selection to tell whether a level button has
// the focus. Start actions take a layout from a details panel, the current record or a freshly
// built one, then hand a coroutine to the game manager, because the start chain deactivates the
// menu's own object partway. View changes all meet in ApplyLevelView, which brings containers,
// buttons, selection and the stored setting in line with levelView_.
constexpr std::int32_t kMessageBoxContext = 2;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

LogicalButton Pad(int id) { return static_cast<LogicalButton>(id); }

// A missing store or record counts as no level in progress, so this can be asked at any time,
// unlike CurrentRecord, which throws in the same situation.
bool RecordInProgress() {
  LevelStore* store = LevelStore::Instance();
  const LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  return record != nullptr && record->inProgress;
}

LevelRecord& CurrentRecord() {
  LevelStore* store = LevelStore::Instance();
  LevelRecord* record = store != nullptr ? store->GetCurrent() : nullptr;
  if (record == nullptr) throw std::runtime_error("FrontEndMenu: no current level record");
  return *record;
}

// Prefers the control named by the row's LevelButton and falls back to a Selectable on the row
// object itself. The result is null when the row is gone or has neither.
engine::ui::Selectable* SelectableOf(const engine::Ref<engine::GameObject>& row) {
  engine::GameObject* live = row.Get();
  if (live == nullptr) return nullptr;
  if (LevelButton* button = live->GetComponent<LevelButton>()) {
    if (engine::ui::Selectable* selectable = button->SelectableControl.Get()) return selectable;
  }
  return live->GetComponent<engine::ui::Selectable>();
}

// The level button the event system's selection carries; null when none.
LevelButton* SelectedLevelButton() {
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  engine::GameObject* selected = events != nullptr ? events->CurrentSelectedGameObject() : nullptr;
  return selected != nullptr ? selected->GetComponent<LevelButton>() : nullptr;
}

}  // namespace

bool FrontEndMenu::IsLevelButtonSelected() const { return SelectedLevelButton() != nullptr; }

// Throws when there is no host, so a start request fails loudly instead of being dropped.
void FrontEndMenu::StartOnGameManager(engine::Coroutine routine) {
  GameManager* host = GameManager::Instance();
  if (host == nullptr) throw std::runtime_error("FrontEndMenu: no game manager to run the game start");
  host->StartCoroutine(std::move(routine));
}

void FrontEndMenu::ApplyLevelView() {
  const auto view = static_cast<std::size_t>(levelView_);
  // The container's index is compared with the numeric value of the view, so ViewContainers must
  // keep the order of the LevelView enumerators.
  for (std::size_t i = 0; i < ViewContainers.size(); ++i) SetActive(ViewContainers[i], i == view);
  if (StatefulButton* button = ViewZeroButton.Get()) button->SetSelected(levelView_ == LevelView::BuiltInGroups);
  if (StatefulButton* button = ViewOneButton.Get()) button->SetSelected(levelView_ == LevelView::BuiltInGroupA);
  if (StatefulButton* button = CatalogueViewButton.Get()) {
    // Both catalogue views light the same button, as the list has no button of its own here.
    button->SetSelected(levelView_ == LevelView::CatalogueRows || levelView_ == LevelView::CatalogueList);
  }
  SetActive(ContinueObject, RecordInProgress());
  switch (levelView_) {
    case LevelView::BuiltInGroups:
      if (LevelButton* first = GroupB[0].Get()) SelectEntry(first->SelectableControl.Get(), true);
      CoroutineRunner::CallAfter(engine::Delegate<void()>::Member<&FrontEndMenu::ScrollToFirstGroup>(this), 0.0001f);
      break;
    case LevelView::BuiltInGroupA:
      if (LevelButton* first = GroupA[0].Get()) SelectEntry(first->SelectableControl.Get(), true);
      break;
    case LevelView::CatalogueRows:
      if (!CatalogueRowObjects.empty()) SelectEntry(SelectableOf(CatalogueRowObjects.front()), false);
      break;
    case LevelView::CatalogueList:
      if (!FullListRowObjects.empty()) SelectEntry(SelectableOf(FullListRowObjects.front()), false);
      break;
  }
  if (OnScreenKeyboard* keyboard = OnScreenKeyboard::Instance(); keyboard != nullptr && keyboard->IsOpen()) {
    keyboard->Close();
  }
  // The full list is never remembered: while it shows, the settings keep the last of the other
  // three views.
  if (levelView_ != LevelView::CatalogueList) {
    if (SettingsFile* store = SettingsFile::Instance()) {
      store->Settings.SetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, static_cast<std::int32_t>(levelView_));
      store->SaveSettings();
    }
  }
}

// Steps forward through a ring of three views. CatalogueList is outside the ring and stays put,
// but ApplyLevelView still runs and moves the selection back to the list's first row.
void FrontEndMenu::NextLevelView() {
  switch (levelView_) {
    case LevelView::BuiltInGroups: levelView_ = LevelView::BuiltInGroupA; break;
    case LevelView::BuiltInGroupA: levelView_ = LevelView::CatalogueRows; break;
    case LevelView::CatalogueRows: levelView_ = LevelView::BuiltInGroups; break;
    case LevelView::CatalogueList: break;
  }
  ApplyLevelView();
}

void FrontEndMenu::PreviousLevelView() {
  switch (levelView_) {
    case LevelView::BuiltInGroups: levelView_ = LevelView::CatalogueRows; break;
    case LevelView::BuiltInGroupA: levelView_ = LevelView::BuiltInGroups; break;
    case LevelView::CatalogueRows: levelView_ = LevelView::BuiltInGroupA; break;
    case LevelView::CatalogueList: break;
  }
  ApplyLevelView();
}

// The number must be a valid LevelView value, since the cast does not check it and ApplyLevelView
// uses it as an index and stores it.
void FrontEndMenu::SelectLevelView(std::int32_t view) {
  levelView_ = static_cast<LevelView>(view);
  ApplyLevelView();
}

void FrontEndMenu::ScrollToSelectedGroup() {
  if (!InputMode::IsGamepadMode()) return;
  LevelButton* selected = SelectedLevelButton();
  PointerFollower* follower = ViewZeroFollower.Get();
  if (selected == nullptr || follower == nullptr) return;
  const engine::Ref<LevelButton> ref(selected);
  // The position in this array doubles as the index into GroupHeadings, so both must keep the same
  // order. A selected button from GroupC is found at g = 1 and scrolls to GroupHeadings[1]; a
  // button in none of the three groups leaves the scroll position alone.
  const std::array<const std::array<engine::Ref<LevelButton>, 6>*, 3> groups = {&GroupB, &GroupC, &GroupD};
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const engine::Ref<LevelButton>& button : *groups[g]) {
      if (button != ref) continue;
      if (engine::ui::RectTransform* heading = GroupHeadings[g].Get()) PointerFollower::AlignBelowTarget(*follower, *heading);
      return;
    }
  }
}

// ApplyLevelView schedules this through the coroutine runner, so both references are looked up
// again when it runs and either may be gone by then.
void FrontEndMenu::ScrollToFirstGroup() {
  PointerFollower* follower = ViewZeroFollower.Get();
  engine::ui::RectTransform* heading = GroupHeadings[0].Get();
  if (follower != nullptr && heading != nullptr) PointerFollower::AlignBelowTarget(*follower, *heading);
}

void FrontEndMenu::UpdateLevelPage() {
  // While the message box holds the input context, its key presses must not also start a level or
  // switch views behind it.
  if (InputContextStack::GetCurrent() == kMessageBoxContext) return;
  const bool buttonSelected = IsLevelButtonSelected();
  // Must precede the input checks: the results branch below tests whether this prompt is active,
  // which ties that shortcut to a selected level button.
  SetActive(ResultsPrompt, buttonSelected);
  const LogicalButton confirm = Pad(CoreHelpers::ConfirmButtonId());
  bool acted = false;
  const bool enter = InputState::WasKeyPressed(InputKey::Enter);
  // Either Enter or the pad's confirm button will do, but only with a level button selected.
  // Otherwise the press falls through to the branches below.
  if ((enter && buttonSelected) ||
      (!enter && InputState::WasPlayerPressed(InputPlayer::First, confirm) && buttonSelected)) {
    PlayDetailsFromStart();
    acted = true;
  } else if (InputState::WasKeyPressed(InputKey::Space) || InputState::WasPlayerPressed(InputPlayer::First, LogicalButton::North)) {
    ContinueLevel();
    acted = true;
  } else if ((InputState::WasKeyPressed(InputKey::LeftAlt) || InputState::WasPressed(LogicalButton::LeftStickPress)) &&
             ResultsPrompt && ResultsPrompt->ActiveInHierarchy()) {
    ShowDetailsResults();
    acted = true;
  } else if (InputState::WasKeyPressed(InputKey::A) ||
             InputState::TryConsumePlayerPress(InputPlayer::First, LogicalButton::LeftTrigger, false)) {
    PreviousLevelView();
    acted = true;
  } else if (InputState::WasKeyPressed(InputKey::D) ||
             InputState::TryConsumePlayerPress(InputPlayer::First, LogicalButton::RightTrigger, false)) {
    NextLevelView();
    acted = true;
  }
  // acted means that a binding matched, not that a level started; for example, Space clicks even
  // when ContinueLevel finds nothing to continue.
  if (acted) PlayClick();
  // Reads levelView_ after the input above, so a view change made in this frame already counts.
  if (levelView_ == LevelView::BuiltInGroups) ScrollToSelectedGroup();
}

void FrontEndMenu::UpdateUserPage() {
  if (InputContextStack::GetCurrent() == kMessageBoxContext) return;
  const LogicalButton confirm = Pad(CoreHelpers::ConfirmButtonId());
  // Presses are consumed here, and the else-if chain stops at the first match, so bindings further
  // down are left unconsumed in that frame.
  if (InputState::TryConsumeKeyPress(InputKey::Enter, false) || InputState::TryConsumePress(confirm, false)) {
    EditDetailsLayout();
    PlayClick();
  } else if (InputState::TryConsumeKeyPress(InputKey::Space, false) ||
             InputState::TryConsumePress(LogicalButton::North, false)) {
    TestPlayUserLayout();
    PlayClick();
  } else if (InputState::TryConsumeKeyPress(InputKey::Delete, false) ||
             InputState::TryConsumePress(LogicalButton::West, false)) {
    ConfirmDeleteUserLayout();
    PlayClick();
  }
  const bool selected = IsLevelButtonSelected();
  const LevelDetailsPanel* details = UserDetails.Get();
  SetActive(UserEditPrompt, selected);
  SetActive(UserDeletePrompt, selected);
  // Test play needs a playable layout as well as a selected button, while the edit and delete
  // prompts depend on the selection alone.
  SetActive(UserTestPlayPrompt, selected && details != nullptr && details->IsShownLayoutPlayable());
}

void FrontEndMenu::PlayDetailsFromStart() {
  if (IdleDemoRunning()) return;
  const LevelDetailsPanel* details = LevelListDetails.Get();
  if (details == nullptr || !details->IsShownLayoutPlayable()) return;
  // StartGameRoutine restores the saved board only when this flag is set and the snapshot has
  // tiles. Clearing it makes the chosen layout begin as a new level.
  CurrentRecord().inProgress = false;
  StartOnGameManager(PlayFromStartRoutine(details->GetLayout()));
}

// Leaves inProgress set, which lets StartGameRoutine restore the snapshot. The RecordInProgress
// check also guarantees that CurrentRecord will not throw.
void FrontEndMenu::ContinueLevel() {
  if (IdleDemoRunning()) return;
  if (!RecordInProgress()) return;
  StartOnGameManager(PlayLayoutRoutine(CurrentRecord().layout));
}

void FrontEndMenu::EditDetailsLayout() {
  if (IdleDemoRunning()) return;
  const LevelDetailsPanel* details = UserDetails.Get();
  if (details == nullptr || !details->IsShownLayoutPlayable()) return;
  const engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
  // If the selection is on some control other than a level button, the confirm press belongs to
  // that control, so the editor stays closed. With nothing selected, the shown layout still opens.
  if (events != nullptr && events->CurrentSelectedGameObject() != nullptr && SelectedLevelButton() == nullptr) return;
  StartOnGameManager(EditLayoutRoutine(details->GetLayout()));
}

void FrontEndMenu::ShowDetailsResults() {
  if (PagedEntryListPanel* list = ResultList.Get()) {
    // The list gets its level id before ClickButton switches to the results page.
    if (const LevelDetailsPanel* details = LevelListDetails.Get()) list->LevelId = details->Layout.levelId;
  }
  ClickButton(static_cast<std::int32_t>(MenuPage::ResultListPage));
}

// In edit mode the layout goes straight to the editor, and the current record's own layout is not
// replaced.
void FrontEndMenu::CreateNewLayout() {
  if (IdleDemoRunning()) return;
  StartOnGameManager(EditLayoutRoutine(BuildNewLayout()));
}

std::string FrontEndMenu::NewLevelId() {
  std::array<std::uint8_t, 16> bytes{};
  // RAND_bytes returns 1 on success. Any other result throws, so the zero-filled buffer can never
  // become an id shared by several levels.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    throw std::runtime_error("FrontEndMenu: the system random source failed");
  }
  // Only the high half of this byte is fixed: 0xA7 becomes 0x07 | 0x40 = 0x47, so the third group
  // of the text starts with 4.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
  // The top two bits become 10 and the other six stay random: 0xFF becomes 0x3F | 0x80 = 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens go before bytes 4, 6, 8 and 10, giving groups of 8-4-4-4-12 digits: 32 hex digits
    // plus 4 hyphens fill the 36 reserved characters.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0Fu]);
  }
  return text;
}

MapLayoutRecord FrontEndMenu::BuildNewLayout() {
  MapLayoutRecord layout;
  layout.version = MapLayoutRecord::kCurrentVersion;
  layout.levelId = NewLevelId();
  layout.randomSeed = 0;
  layout.clearRadius = 6;
  layout.startLives = 20;
  // The entries are appended in the order written, which is not key order, so a parameter has to
  // be found by its key and not by its position.
  for (const auto& [key, value] : std::initializer_list<std::pair<std::int32_t, std::int32_t>>{
           {0, 0}, {1, 0}, {2, 5}, {8, 10}, {7, 10}, {4, 15}, {6, 20}, {3, 25}, {5, 30}}) {
    layout.parameters.push_back(LayoutParameter{key, value});
  }
  for (const auto& [type, kind, threshold] : std::initializer_list<std::tuple<std::int32_t, std::int32_t, std::int32_t>>{
           {0, 8, 0}, {0, 9, 0}, {0, 10, 0}, {0, 11, 0}, {0, 3, 100}, {0, 1, 100},
           {1, 2, 500}, {1, 4, 2000}, {1, 7, 5000}, {1, 5, 10000}, {1, 6, 15000}}) {
    layout.unlocks.push_back(UnlockEntry{type, kind, threshold});
  }
  // Must match the loop bounds below: a half size of 10 covers -10 to 10 on both axes, which is 21
  // * 21 = 441 objects.
  layout.shape.halfSize = 10;
  for (std::int32_t x = -10; x <= 10; ++x) {
    // y runs fastest, so the object at (x, y) lands at index (x + 10) * 21 + (y + 10); the centre
    // (0, 0) is number 220.
    for (std::int32_t y = -10; y <= 10; ++y) {
      PlacedObjectRecord object;
      object.groupId = 0;
      object.x = x;
      object.y = y;
      object.kind = 0;
      layout.content.objects.push_back(std::move(object));
    }
  }
  return layout;
}

}  // namespace gamecore
