// The title menu's paged result list.
#include "gamecore/menus/paged_entry_list_panel.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "gamecore/core/asset_reference_hub.h"
#include "gamecore/core/progress_store.h"
#include "gamecore/foundation/composite_format.h"
#include "gamecore/foundation/global_events.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/input/input_icon_library.h"
#include "gamecore/input/input_mode.h"
#include "gamecore/input/input_state.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/interaction/key_bindings.h"
#include "gamecore/menus/controls_settings_panel.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/leaderboard_service.h"
#include "gamecore/platform/text_submit_dialog.h"
#include "gamecore/presentation/sfx_pool.h"

namespace gamecore {
namespace {

// Shows a long list of results through a small fixed set of row widgets. Refresh clears the rows
// and starts a fetch, OnEntriesFetched receives the answer, and ShowPage stores it in Entries and
// copies the slice for Page into the rows; paging and jumping then change Page and call ShowPage
// again with the stored list. Focus is shared between SelectedRow and PointedRow, and
// UpdateFocusPrompts has to follow a change to either. HandleInput relinks the rows before it
// moves the selection, because the row steps follow those links. Hiding a name edits the progress
// store, the row and Entries together.
void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* live = text.Get()) live->SetText(value);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* live = object.Get()) live->SetActive(active);
}

void SetIcon(const engine::Ref<engine::ui::Image>& image, engine::ui::Sprite* sprite) {
  if (engine::ui::Image* live = image.Get()) live->SetSprite(sprite);
}

bool IsEmpty(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* live = text.Get();
  return live == nullptr || live->GetText().empty();
}

// A row is filled when its name text shows something.
bool IsFilled(const RemoteEntryRow& row) { return !IsEmpty(row.NameText); }

std::string PageTextFor(std::int32_t page, std::int32_t count) {
  const std::string format = Localization::Get(menu_names::kResultListPageKey);
  try {
    return CompositeFormat::Format(format, {FormatArg(page), FormatArg(count)});
  } catch (const FormatError&) {
    // A translation with broken placeholders is shown raw, so a bad text cannot stop the page from
    // being drawn.
    return format;
  }
}

// The hidden user ids live in markedLevels, whatever that name suggests. The pointer leads to the
// store's own list, so edits through it change the progress data directly.
std::vector<std::string>* HiddenUsers() {
  ProgressStore* store = ProgressStore::Instance();
  return store != nullptr ? &store->Data.markedLevels : nullptr;
}

// Used for edits, where a missing store must not pass unnoticed. IsHidden reads through
// HiddenUsers instead and takes a missing store to mean that nobody is hidden.
std::vector<std::string>& HiddenUsersOrThrow() {
  std::vector<std::string>* list = HiddenUsers();
  if (list == nullptr) throw engine::MissingReferenceError("PagedEntryListPanel: no ProgressStore holds the hidden users");
  return *list;
}

}  // namespace

bool PagedEntryListPanel::IsHidden(const std::optional<std::string>& userId) {
  const std::vector<std::string>* list = HiddenUsers();
  return list != nullptr && userId && std::find(list->begin(), list->end(), *userId) != list->end();
}

// Never below 1, because the page arithmetic divides by it even when the scene supplies no rows.
std::int32_t PagedEntryListPanel::RowsPerPage() const {
  return std::max<std::int32_t>(1, static_cast<std::int32_t>(Rows.size()));
}

RemoteEntryRow* PagedEntryListPanel::FirstRow() const { return Rows.empty() ? nullptr : Rows.front().Get(); }

RemoteEntryRow* PagedEntryListPanel::FocusedRow() const {
  if (RemoteEntryRow* pointed = PointedRow.Get()) return pointed;
  return SelectedRow.Get();
}

void PagedEntryListPanel::PlayClick() const {
  SfxPool* pool = SfxPool::Instance();
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->uiConfirm);
}

void PagedEntryListPanel::PlayNavigation() const {
  SfxPool* pool = SfxPool::Instance();
  AssetReferenceHub* hub = AssetReferenceHub::Instance();
  if (pool != nullptr && hub != nullptr) pool->Play2D(hub->selectionMove);
}

void PagedEntryListPanel::Awake() {
  // The page arithmetic needs rows; a list without any is a fault of the scene.
  if (Rows.empty()) engine::Debug::LogError("PagedEntryListPanel: the result list has no rows");
}

// RefreshTexts ends in Refresh, so enabling the panel, like a language change, returns to the
// first page and fetches again. LevelId should therefore be set before the panel is enabled.
void PagedEntryListPanel::OnEnable() {
  languageChanged_ = GlobalEvents::LanguageChanged().Subscribe(
      engine::Delegate<void()>::Member<&PagedEntryListPanel::RefreshTexts>(this));
  controlsChanged_ = ControlsSettingsPanel::ControlsChanged().Subscribe(
      engine::Delegate<void()>::Member<&PagedEntryListPanel::RefreshPromptIcons>(this));
  RefreshTexts();
  RefreshPromptIcons();
}

void PagedEntryListPanel::OnDisable() {
  languageChanged_ = engine::Subscription();
  controlsChanged_ = engine::Subscription();
}

void PagedEntryListPanel::RefreshTexts() {
  SetText(FirstLabel, Localization::Get(menu_names::kResultListFirstLabelKey));
  SetText(SecondLabel, Localization::Get(menu_names::kResultListSecondLabelKey));
  SetText(SubmitLabel, Localization::Get(menu_names::kResultListSubmitKey));
  SetText(JumpPromptLabel, Localization::Get(menu_names::kResultListJumpKey));
  SetText(TextPromptLabel, Localization::Get(menu_names::kResultListTextPromptKey));
  SetText(HidePromptLabel, Localization::Get(menu_names::kResultListHideKey));
  SetText(UnhidePromptLabel, Localization::Get(menu_names::kResultListUnhideKey));
  Refresh();
}

void PagedEntryListPanel::RefreshPromptIcons() {
  const InputIconLibrary* icons = InputIconLibrary::Instance();
  if (icons == nullptr) return;
  const bool pad = InputMode::IsGamepadMode();
  SetIcon(TextPromptIcon, icons->IconForButton(InputPlayer::First, static_cast<int>(LogicalButton::LeftStickPress)));
  // Hiding and unhiding share one icon because the same button toggles both. Pad North or key C
  // here, and West or X for the jump, must match the bindings in HandleInput.
  engine::ui::Sprite* hide = pad ? icons->IconForButton(InputPlayer::First, static_cast<int>(LogicalButton::North))
                                 : icons->IconForControlIndex(static_cast<int>(InputKey::C));
  SetIcon(HidePromptIcon, hide);
  SetIcon(UnhidePromptIcon, hide);
  SetIcon(JumpPromptIcon, pad ? icons->IconForButton(InputPlayer::First, static_cast<int>(LogicalButton::West))
                              : icons->IconForControlIndex(static_cast<int>(InputKey::X)));
}

void PagedEntryListPanel::Refresh() {
  Page = 0;
  SetText(PageText, PageTextFor(1, 1));
  RemoteEntryRow* first = FirstRow();
  RemoteEntryRow* selected = SelectedRow.Get();
  // The selection moves to the first row before the rows are cleared: SelectRow refuses a row
  // without a name while another row is selected.
  if (selected == first || first == nullptr) {
    UpdateFocusPrompts();
  } else {
    first->Select();
    SelectRow(first);
  }
  PointedRow.Reset();
  for (const engine::Ref<RemoteEntryRow>& row : Rows) {
    if (RemoteEntryRow* live = row.Get()) live->Clear();
  }
  if (ScrollIndicator* indicator = Indicator.Get()) {
    indicator->VisibleCount = kIndicatorVisibleCount;
    indicator->ItemCount = 0;
    indicator->SetIndex(0);
  }
  // Only the answer for the level asked for now is shown.
  requestedLevelId_ = LevelId;
  // Without a leaderboard service (a scene set without online lists) the list stays loading, as
  // the level details panel's rows do.
  LeaderboardService* service = LeaderboardService::Instance();
  if (!LevelId.empty() && service != nullptr) {
    // The answer can arrive after this panel is gone, so the callback holds a reference it can
    // test instead of a bare this. It also carries its own copy of the level id, since LevelId may
    // have changed by then.
    const engine::Ref<PagedEntryListPanel> self(this);
    const std::string levelId = LevelId;
    service->StartCoroutine(service->FetchEntries(levelId, -1, [self, levelId](const std::vector<TWSharedValue>& list) {
      if (PagedEntryListPanel* panel = self.Get()) panel->OnEntriesFetched(levelId, list);
    }));
  }
  const FrontEndMenu* menu = FrontEndMenu::Instance();
  const LevelDetailsPanel* details = menu != nullptr ? menu->LevelListDetails.Get() : nullptr;
  if (details != nullptr && details->NameText) SetText(TitleText, details->NameText->GetText());
}

void PagedEntryListPanel::OnEntriesFetched(const std::string& levelId, const std::vector<TWSharedValue>& list) {
  // The check is by level, not by request: after asking for A, B and A again, either answer for A
  // is accepted.
  if (levelId != requestedLevelId_) return;  // an answer for a level asked for earlier
  ShowPage(list);
  RemoteEntryRow* first = FirstRow();
  if (first == nullptr) return;
  RemoteEntryRow* selected = SelectedRow.Get();
  if (selected != first) {
    first->Select();
    SelectRow(first);
  } else {
    // The first row was already selected, but its content has just changed, so the prompts are
    // worked out again for the new entry.
    UISelection::Select(selected, false);
    UpdateFocusPrompts();
  }
}

// None leaves the rows as they are, which makes paging before the first answer harmless. Otherwise
// row k shows entry perPage * Page + k: with 10 rows, page 2 and 23 entries, rows 0 to 2 show
// entries 20 to 22 and the rest stay cleared.
void PagedEntryListPanel::ShowPage(const std::optional<std::vector<TWSharedValue>>& list) {
  if (!list) return;
  for (const engine::Ref<RemoteEntryRow>& row : Rows) {
    if (RemoteEntryRow* live = row.Get()) live->Clear();
  }
  const std::int32_t perPage = RowsPerPage();
  const auto count = static_cast<std::int32_t>(list->size());
  if (ScrollIndicator* indicator = Indicator.Get()) {
    indicator->ItemCount = count;
    indicator->SetIndex(perPage * Page);
  }
  for (std::int32_t k = 0; k < static_cast<std::int32_t>(Rows.size()) && perPage * Page + k < count; ++k) {
    if (RemoteEntryRow* row = Rows[static_cast<std::size_t>(k)].Get()) {
      row->Show((*list)[static_cast<std::size_t>(perPage * Page + k)]);
    }
  }
  // Subtracting one before dividing keeps a full last page from adding an empty one: 20 entries in
  // rows of 10 give 19 / 10 + 1 = 2 pages. An empty list still reads as page 1 of 1.
  SetText(PageText, PageTextFor(Page + 1, std::max(0, count - 1) / perPage + 1));
  SetActive(OnlinePrompt, engine::Application::IsInternetReachable() && GetGameObject().ActiveInHierarchy());
  // Paging passes Entries itself, which needs no copy; a fresh answer comes in as another object
  // and replaces it.
  if (&list != &Entries) Entries = list;
}

void PagedEntryListPanel::NextPage() {
  if (!Entries) return;
  const auto count = static_cast<std::int32_t>(Entries->size());
  // The last page index is (count - 1) / rows, so 23 entries in 10 rows stop at page 2. Page then
  // stays unchanged, which is how HandleInput knows not to play a click.
  if (Page == (count - 1) / RowsPerPage()) return;
  ++Page;
  ShowPage(Entries);
}

void PagedEntryListPanel::PreviousPage() {
  if (Page <= 0) return;
  --Page;
  ShowPage(Entries);
}

void PagedEntryListPanel::JumpToOwnEntry() {
  std::size_t rowIndex = 0;
  if (Entries) {
    // Flag marks the player's own entry. At index 27 with 10 rows it gives page 2 and row 7; if no
    // entry has it, the page stays and row 0 is selected.
    const auto own = std::find_if(Entries->begin(), Entries->end(), [](const TWSharedValue& e) { return e.Flag; });
    if (own != Entries->end()) {
      const auto index = static_cast<std::int32_t>(own - Entries->begin());
      Page = index / RowsPerPage();
      rowIndex = static_cast<std::size_t>(index % RowsPerPage());
    }
  }
  // The page must be filled before the row is selected, or SelectRow could turn the target down as
  // empty.
  ShowPage(Entries);
  if (rowIndex >= Rows.size()) return;
  RemoteEntryRow* row = Rows[rowIndex].Get();
  if (row != nullptr) row->Select();
  SelectRow(row);
}

// Null is accepted and clears the selection. With nothing selected before, even an empty row is
// taken, so the panel can hold a selection while the list is loading.
void PagedEntryListPanel::SelectRow(RemoteEntryRow* row) {
  const engine::Ref<RemoteEntryRow> next(row);
  if (RemoteEntryRow* previous = SelectedRow.Get(); previous != nullptr && next && !IsFilled(*row)) {
    // An empty row cannot hold the selection: it goes back to the previous row next frame
    // (nothing to do when that is the row itself).
    if (previous != row) UISelection::SelectNextFrame(previous);
    return;
  }
  SelectedRow = next;
  UpdateFocusPrompts();
}

void PagedEntryListPanel::OnRowPointerEnter(RemoteEntryRow* row) {
  PointedRow = engine::Ref<RemoteEntryRow>(row);
  if (RemoteEntryRow* live = PointedRow.Get()) {
    if (IsFilled(*live)) {
      UISelection::Select(live, false);
    } else {
      // An empty row under the pointer does not count as pointed, so FocusedRow falls back to the
      // selected row.
      PointedRow.Reset();
    }
  }
  UpdateFocusPrompts();
}

void PagedEntryListPanel::OnRowPointerExit(RemoteEntryRow* row) {
  // Only the row still recorded is released: if the pointer enters B before the exit from A is
  // reported, B stays pointed.
  if (PointedRow == engine::Ref<RemoteEntryRow>(row)) PointedRow.Reset();
  UpdateFocusPrompts();
}

void PagedEntryListPanel::ClearFocus() {
  SelectedRow.Reset();
  PointedRow.Reset();
  SetActive(HidePrompt, false);
  SetActive(UnhidePrompt, false);
}

void PagedEntryListPanel::UpdateFocusPrompts() {
  const RemoteEntryRow* row = FocusedRow();
  if (row == nullptr || !IsFilled(*row)) {
    SetActive(TextPrompt, false);
    SetActive(HidePrompt, false);
    SetActive(UnhidePrompt, false);
    return;
  }
  const TWSharedValue& entry = row->Entry;
  // The player's own entry and entries without a user id cannot be hidden. ToggleHidden repeats
  // this test, so the two must change together.
  const bool hideable = !entry.Flag && entry.Key1 && !entry.Key1->empty();
  const bool hidden = IsHidden(entry.Key1);
  SetActive(TextPrompt, entry.ExtraText1 && !entry.ExtraText1->empty());
  SetActive(HidePrompt, hideable && !hidden);
  SetActive(UnhidePrompt, hideable && hidden);
}

// Makes the filled rows a vertical ring. With 10 rows and 4 filled, up from row 0 leads to row 3
// and down from row 3 leads to row 0. Filled is judged by the rank text here, not by the name, and
// the count stops at the first row without one.
void PagedEntryListPanel::LinkRows() {
  if (Rows.empty()) return;
  RemoteEntryRow* lastFilled = Rows.front().Get();
  for (const engine::Ref<RemoteEntryRow>& row : Rows) {
    RemoteEntryRow* live = row.Get();
    if (live == nullptr || IsEmpty(live->RankText)) break;
    lastFilled = live;
  }
  for (std::size_t j = 0; j < Rows.size(); ++j) {
    RemoteEntryRow* row = Rows[j].Get();
    if (row == nullptr) continue;
    // Navigation is read, changed and set back as a whole, so settings not touched here survive.
    engine::ui::Navigation navigation = row->GetNavigation();
    navigation.mode = engine::ui::Navigation::Mode::Explicit;
    navigation.selectOnUp = j == 0 ? lastFilled : Rows[j - 1].Get();
    RemoteEntryRow* below = j + 1 < Rows.size() ? Rows[j + 1].Get() : nullptr;
    navigation.selectOnDown = below != nullptr && !IsEmpty(below->RankText) ? below : Rows.front().Get();
    navigation.selectOnLeft.Reset();
    navigation.selectOnRight.Reset();
    row->SetNavigation(navigation);
  }
}

void PagedEntryListPanel::HandleInput() {
  // The links depend on which rows the current page fills, so they are rebuilt before any step
  // reads them.
  LinkRows();
  const auto padPressed = [](LogicalButton button) { return InputState::WasPlayerPressed(InputPlayer::First, button); };
  if (padPressed(LogicalButton::RightStickPress) || InputState::WasKeyPressed(InputKey::O)) {
    OpenTextSubmit();
    PlayClick();
  } else if (padPressed(LogicalButton::West) || InputState::WasKeyPressed(InputKey::X)) {
    JumpToOwnEntry();
    PlayClick();
  } else if (padPressed(LogicalButton::North) || InputState::WasKeyPressed(InputKey::C)) {
    // ToggleHidden plays its own click, because it may find nothing to toggle.
    ToggleHidden();
  } else if (padPressed(LogicalButton::DpadLeft) || InputState::WasKeyPressed(InputKey::LeftArrow)) {
    const std::int32_t before = Page;
    PreviousPage();
    if (Page != before) PlayClick();
  } else if (padPressed(LogicalButton::DpadRight) || InputState::WasKeyPressed(InputKey::RightArrow)) {
    const std::int32_t before = Page;
    NextPage();
    if (Page != before) PlayClick();
  }
  // Positive steps move up and negative ones down: -3 skips the first loop and runs the second
  // three times. The sound plays once for the whole batch.
  const std::int32_t steps = KeyBindings::GetScrollSteps();
  if (steps != 0) PlayNavigation();
  for (std::int32_t i = 0; i < steps; ++i) SelectPreviousRow();
  for (std::int32_t i = 0; i > steps; --i) SelectNextRow();
}

void PagedEntryListPanel::SelectNextRow() {
  const RemoteEntryRow* selected = SelectedRow.Get();
  if (selected == nullptr) return;
  engine::ui::Selectable* target = selected->GetNavigation().selectOnDown.Get();
  UISelection::Select(target, false);
  // Arriving at the first row means the ring has wrapped, so the next page is shown with its top
  // row selected. On the last page NextPage does nothing and the selection simply wraps.
  if (target != nullptr && target == FirstRow()) NextPage();
}

void PagedEntryListPanel::SelectPreviousRow() {
  const RemoteEntryRow* selected = SelectedRow.Get();
  if (selected == nullptr) return;
  engine::ui::Selectable* target = selected->GetNavigation().selectOnUp.Get();
  UISelection::Select(target, false);
  // Up from row 0 of a full page lands on the last widget, which turns back a page. Earlier pages
  // are always full, so that widget still shows an entry afterwards.
  if (target != nullptr && !Rows.empty() && target == Rows.back().Get() && Page > 0) {
    --Page;
    ShowPage(Entries);
  }
}

void PagedEntryListPanel::OpenTextSubmit() {
  // Nothing without a dialog in the scenes.
  if (TextSubmitDialog* dialog = TextSubmitDialog::Instance()) dialog->Show(menu_names::kResultListSubmitKey, {});
}

void PagedEntryListPanel::ToggleHidden() {
  RemoteEntryRow* row = FocusedRow();
  if (row == nullptr || row->Entry.Flag || !row->Entry.Key1 || row->Entry.Key1->empty()) return;
  if (IsHidden(row->Entry.Key1)) {
    UnhideEntry(*row);
  } else {
    HideEntry(*row);
  }
  // Runs after the hidden list has been edited, so that the service masks by the new state.
  if (LeaderboardService* service = LeaderboardService::Instance()) service->ApplyHiddenUsers();
  // The list shown here is the service's last fetch: it gets the same masking.
  if (Entries) LeaderboardService::ApplyHiddenUsers(*Entries);
  PlayClick();
}

// Expects a user who is not hidden yet, as ToggleHidden ensures; the id is added without a
// duplicate check. Only the display name is overwritten, and PlayerId keeps the real one for
// UnhideEntry.
void PagedEntryListPanel::HideEntry(RemoteEntryRow& row) {
  std::vector<std::string>& hidden = HiddenUsersOrThrow();
  if (row.Entry.Key1) hidden.push_back(*row.Entry.Key1);
  SetText(row.NameText, TextStyling::NamePlaceholder);
  row.Entry.DisplayPlayerId = TextStyling::NamePlaceholder;
  // Without this, turning the page and coming back would draw the row from the old entry and show
  // the name again.
  ReplaceEntry(row.Entry);
  SetActive(HidePrompt, false);
  SetActive(UnhidePrompt, true);
}

void PagedEntryListPanel::UnhideEntry(RemoteEntryRow& row) {
  std::vector<std::string>& hidden = HiddenUsersOrThrow();
  // Removes every copy of the id, so one call is enough even if it was stored twice.
  if (row.Entry.Key1) std::erase(hidden, *row.Entry.Key1);
  const std::string stored = row.Entry.PlayerId.value_or(std::string());
  SetText(row.NameText, stored);
  row.Entry.DisplayPlayerId = row.Entry.PlayerId;
  ReplaceEntry(row.Entry);
  SetActive(HidePrompt, true);
  SetActive(UnhidePrompt, false);
}

void PagedEntryListPanel::ReplaceEntry(const TWSharedValue& entry) {
  if (!Entries) return;
  // The entry passed in already carries its new display name, so finding the stored one depends on
  // how Equals compares them. Without a match Entries stays unchanged.
  const auto it = std::find_if(Entries->begin(), Entries->end(), [&entry](const TWSharedValue& e) { return e.Equals(entry); });
  if (it != Entries->end()) *it = entry;
}

}  // namespace gamecore
