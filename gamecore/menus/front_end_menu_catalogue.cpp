// The title menu's online catalogue: the fetch after each back-end log-in, the listing rule, the
// three short rows of level view 2 with their links, and the full lists of level view 3.
#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/io/json_utility.h"
#include "gamecore/foundation/coroutine_runner.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/foundation/settings_file.h"
#include "gamecore/foundation/text_styling.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/general_settings_panel.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/backend_session.h"
#include "gamecore/platform/connection_lost_notice.h"
#include "gamecore/platform/game_server_body.h"
#include "gamecore/platform/game_server_request.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

using Row = engine::Ref<engine::GameObject>;
using engine::ui::Selectable;

// Reads the id anew on each call and gives an empty string while the session holds none, so
// callers have a plain string to send or compare.
std::string PlayerId() { return BackendSession::GetInstance().PlayFabId.value_or(std::string()); }

// Prefers the control that the row's LevelButton names and falls back to a Selectable on the row
// object itself. The result is null for a destroyed row or one with neither, and Link accepts
// that.
Selectable* SelectableOf(const Row& row) {
  engine::GameObject* live = row.Get();
  if (live == nullptr) return nullptr;
  if (LevelButton* button = live->GetComponent<LevelButton>(); button != nullptr && button->SelectableControl) {
    return button->SelectableControl.Get();
  }
  return live->GetComponent<Selectable>();
}

// The targets come in the order left, right, up, down. A null selectable is skipped, so callers
// can pass the results of SelectableOf unchecked.
void Link(Selectable* selectable, Selectable* left, Selectable* right, Selectable* up, Selectable* down) {
  if (selectable == nullptr) return;
  // Starting from the current navigation keeps the fields that are not assigned below.
  engine::ui::Navigation navigation = selectable->GetNavigation();
  navigation.mode = engine::ui::Navigation::Mode::Explicit;  // wrap-around kept
  navigation.selectOnLeft = left;
  navigation.selectOnRight = right;
  navigation.selectOnUp = up;
  navigation.selectOnDown = down;
  selectable->SetNavigation(navigation);
}

// Rows without a selectable stay in the result as null, so index i here still means row i. The
// vertical links between rows rely on that.
std::vector<Selectable*> SelectablesOf(const std::vector<Row>& rows) {
  std::vector<Selectable*> out;
  out.reserve(rows.size());
  for (const Row& row : rows) out.push_back(SelectableOf(row));
  return out;
}

// Element i of a row, or the fallback when the row is shorter.
Selectable* At(const std::vector<Selectable*>& row, std::size_t i, Selectable* fallback) {
  // With three elements above and i = 4, the fallback is returned. An empty row gives the fallback
  // for every i.
  return i < row.size() ? row[i] : fallback;
}

// One short row: left and right walk the row and end at its header; up and down go to the same
// index of the rows above and below, or their headers.
void LinkShortRow(const std::vector<Selectable*>& row, Selectable* header, const std::vector<Selectable*>& above,
                  Selectable* aboveHeader, const std::vector<Selectable*>& below, Selectable* belowHeader) {
  // In a row of three, element 0 has the header on its left and element 1 on its right, while
  // element 2 has element 1 on its left and the header on its right.
  for (std::size_t i = 0; i < row.size(); ++i) {
    Selectable* left = i == 0 ? header : row[i - 1];
    Selectable* right = i + 1 == row.size() ? header : row[i + 1];
    Link(row[i], left, right, At(above, i, aboveHeader), At(below, i, belowHeader));
  }
  // The header closes the ring: its left is the last element and its right the first. In an empty
  // row both are the header itself, so moving sideways keeps the selection where it is.
  Selectable* last = row.empty() ? header : row.back();
  Selectable* first = row.empty() ? header : row.front();
  Link(header, last, first, aboveHeader, belowHeader);
}

// Refs whose object is already gone are skipped. The list is emptied as well, because the length
// checks in ApplyCatalogueAnswer count from zero.
void DestroyRows(std::vector<Row>& rows) {
  for (const Row& row : rows) {
    if (engine::GameObject* live = row.Get()) engine::Runtime::Current().Destroy(live);
  }
  rows.clear();
}

}  // namespace

void FrontEndMenu::FetchCatalogue() {
  if (!PlatformServices::AreOnlineFeaturesEnabled()) return;
  // The routine is handed to CoroutineRunner instead of being started on this menu, which is why
  // it looks the menu up again after its wait.
  CoroutineRunner::Run(CatalogueRoutine());
}

// An entry with sourceFlag 1 passes the first test at once; other values need the show-all
// setting. After that, an entry whose authorId is found in the progress list is dropped in either
// case. ApplyCatalogueAnswer applies the rule once per answer, so a setting changed later does not
// alter the entries already held.
bool FrontEndMenu::IsCatalogueEntryListed(const CatalogueEntry& entry) {
  if (entry.sourceFlag != 1 && !GeneralSettingsPanel::ShowAllCatalogueEntries()) return false;
  return !BackendSession::ProgressListContains(0, std::string(), 0, entry.authorId);
}

engine::Coroutine FrontEndMenu::CatalogueRoutine() {
  // Taken before the first suspension: the menu may be destroyed while the request runs, so
  // nothing after the wait goes through this.
  const engine::Ref<FrontEndMenu> self(this);
  std::string body = GameServerBody()
                         .Text(menu_names::kCataloguePlayerMember, PlayerId())
                         .Number(menu_names::kCatalogueListingMember, 1)
                         .Encode();
  // Shared ownership keeps the answer object alive for both the request that fills it and this
  // routine that reads it.
  auto answer = std::make_shared<GameServerAnswer>();
  co_await GameServerRequest::Post(menu_names::kCataloguePath, std::move(body), answer);
  // Applied to every code, before the early returns, so the notice rule also sees failures and
  // answers that arrive after the menu has gone.
  ConnectionLostNotice::ApplyRule(answer->code);
  if (answer->code != 200) co_return;
  FrontEndMenu* menu = self.Get();
  if (menu == nullptr) co_return;
  // A code of 200 is enough to show the view button and its companion. They appear before the text
  // is parsed, so a refused answer text does not hide them.
  if (StatefulButton* button = menu->CatalogueViewButton.Get()) button->GetGameObject().SetActive(true);
  if (engine::GameObject* companion = menu->CatalogueCompanion.Get()) companion->SetActive(true);
  menu->ApplyCatalogueAnswer(answer->text);
}

// Returns null when there is no valid prefab or nothing was created, and callers then add no row.
// A row without a LevelButton is still returned, just without entry data.
engine::GameObject* FrontEndMenu::NewCatalogueRow(const Row& parent, const CatalogueEntry& entry) {
  if (!RowPrefab.IsValid()) return nullptr;
  engine::GameObject* row = engine::Instantiate(RowPrefab, parent.Get());
  if (row == nullptr) return nullptr;
  if (LevelButton* button = row->GetComponent<LevelButton>()) button->SetCatalogueEntry(entry);
  return row;
}

void FrontEndMenu::ApplyCatalogueAnswer(const std::string& text) {
  // Server data: an oversized or malformed answer is a warning, never an error report.
  if (text.size() > kMaxCatalogueBytes) {
    engine::Debug::LogWarning("FrontEndMenu: the catalogue answer is larger than 4 MiB and was refused");
    return;
  }
  CatalogueEntries.clear();
  CatalogueAnswer answer;
  try {
    answer = engine::JsonUtility::FromJson<CatalogueAnswer>(text);
  } catch (const std::exception& error) {
    engine::Debug::LogWarning(std::string("FrontEndMenu: the catalogue answer was refused: ") + error.what());
    return;
  }
  if (!answer.entries) return;  // no entry array: the rows of the previous answer stay
  // The loop variable is a mutable reference, so the texts are unescaped in place and the entry is
  // then moved out of the local answer. Unlisted entries are skipped before any of that work.
  for (CatalogueEntry& entry : *answer.entries) {
    if (!IsCatalogueEntryListed(entry)) continue;
    entry.titleText = TextStyling::UnescapeText(entry.titleText);
    entry.descriptionText = TextStyling::UnescapeText(entry.descriptionText);
    CatalogueEntries.push_back(std::move(entry));
  }
  // Unstable sorts: entries that compare equal have no defined order.
  std::vector<CatalogueEntry> byOrderNumber = CatalogueEntries;
  // Each order is sorted in its own copy. CatalogueEntries keeps the order of the answer, and the
  // full lists sort their own copies from it later.
  std::sort(byOrderNumber.begin(), byOrderNumber.end(), CatalogueOrderNumberComparer());
  std::vector<CatalogueEntry> byRating = CatalogueEntries;
  std::sort(byRating.begin(), byRating.end(), CatalogueRatingComparer());

  // The old rows are destroyed only once the new answer has been read, so a refused answer leaves
  // the previous rows on screen.
  DestroyRows(OwnRows);
  DestroyRows(OrderNumberRows);
  DestroyRows(RatingRows);
  const std::string playerId = PlayerId();
  // One pass fills two rows. An entry by this player can appear in both, each time as a separate
  // row object, and the pass ends early once both rows are full.
  for (const CatalogueEntry& entry : byOrderNumber) {
    if (OwnRows.size() >= kShortRowLength && OrderNumberRows.size() >= kShortRowLength) break;
    if (OwnRows.size() < kShortRowLength && entry.authorId == playerId) {
      if (engine::GameObject* row = NewCatalogueRow(OwnRowParent, entry)) OwnRows.emplace_back(row);
    }
    if (OrderNumberRows.size() < kShortRowLength) {
      if (engine::GameObject* row = NewCatalogueRow(OrderNumberRowParent, entry)) OrderNumberRows.emplace_back(row);
    }
  }
  for (const CatalogueEntry& entry : byRating) {
    // Counts the rows made, not the entries visited, so an entry whose row could not be created
    // takes up no place.
    if (RatingRows.size() >= kShortRowLength) break;
    if (engine::GameObject* row = NewCatalogueRow(RatingRowParent, entry)) RatingRows.emplace_back(row);
  }
  // This list holds further refs to the same row objects, not new ones, so it must be rebuilt
  // whenever the three rows are.
  CatalogueRowObjects.clear();
  for (const std::vector<Row>* rows : {&RatingRows, &OrderNumberRows, &OwnRows}) {
    CatalogueRowObjects.insert(CatalogueRowObjects.end(), rows->begin(), rows->end());
  }

  // The stored view is read again for each answer, with 0 when there is no settings file or no
  // stored value. An answer that arrives while a full list is open therefore sets levelView_ back
  // to the stored view.
  std::int32_t view = 0;
  if (SettingsFile* store = SettingsFile::Instance()) {
    view = store->Settings.GetInt(menu_names::kSettingsSection, menu_names::kLevelViewKey, 0);
  }
  levelView_ = static_cast<LevelView>(view);
  LinkCatalogueRows();
  // On other pages only levelView_ changes; the view itself is not applied here.
  if (currentPage_ == MenuPage::LevelListPage) ApplyLevelView();
}

void FrontEndMenu::LinkCatalogueRows() {
  // The selectables of all three rows are gathered before any link is set, because each row points
  // into the other two. If the order number row is empty, every rating element goes down to
  // orderHeader.
  const std::vector<Selectable*> rating = SelectablesOf(RatingRows);
  const std::vector<Selectable*> order = SelectablesOf(OrderNumberRows);
  const std::vector<Selectable*> own = SelectablesOf(OwnRows);
  Selectable* ratingHeader = RatingRowHeader.Get();
  Selectable* orderHeader = OrderNumberRowHeader.Get();
  Selectable* ownHeader = OwnRowHeader.Get();
  // Top to bottom: rating, order number, own; below the own row comes the rating row again.
  LinkShortRow(rating, ratingHeader, own, ownHeader, order, orderHeader);
  LinkShortRow(order, orderHeader, rating, ratingHeader, own, ownHeader);
  LinkShortRow(own, ownHeader, order, orderHeader, rating, ratingHeader);
}

void FrontEndMenu::ShowRatingOrderList() {
  if (engine::ui::Text* title = FullListTitle.Get()) title->SetText(Localization::Get(menu_names::kRatingListTitleKey));
  // Sorting a copy leaves CatalogueEntries as it was, so the other lists start from the same
  // entries.
  std::vector<CatalogueEntry> entries = CatalogueEntries;
  std::sort(entries.begin(), entries.end(), CatalogueRatingComparer());
  ShowCatalogueList(entries);
}

void FrontEndMenu::ShowOrderNumberList() {
  if (engine::ui::Text* title = FullListTitle.Get()) {
    title->SetText(Localization::Get(menu_names::kOrderNumberListTitleKey));
  }
  std::vector<CatalogueEntry> entries = CatalogueEntries;
  std::sort(entries.begin(), entries.end(), CatalogueOrderNumberComparer());
  ShowCatalogueList(entries);
}

// Keeps the entries whose authorId equals the current player id, then sorts them. Unlike the short
// own row, this list has no length limit.
void FrontEndMenu::ShowOwnEntriesList() {
  if (engine::ui::Text* title = FullListTitle.Get()) title->SetText(Localization::Get(menu_names::kOwnListTitleKey));
  const std::string playerId = PlayerId();
  std::vector<CatalogueEntry> entries;
  std::copy_if(CatalogueEntries.begin(), CatalogueEntries.end(), std::back_inserter(entries),
               [&playerId](const CatalogueEntry& entry) { return entry.authorId == playerId; });
  std::sort(entries.begin(), entries.end(), CatalogueOrderNumberComparer());
  ShowCatalogueList(entries);
}

void FrontEndMenu::ShowCatalogueList(const std::vector<CatalogueEntry>& entries) {
  // Set before ApplyLevelView is called below, since that method takes no view argument.
  levelView_ = LevelView::CatalogueList;
  if (engine::GameObject* panel = FullListPanel.Get()) panel->SetActive(true);
  // The old rows leave the list first, so showing the view selects none of them.
  std::vector<Row> old = std::move(FullListRowObjects);
  // A moved-from vector has no guaranteed contents; clearing it makes the list certainly empty
  // before the view is applied.
  FullListRowObjects.clear();
  ApplyLevelView();  // view 3 is never stored
  DestroyRows(old);
  for (const CatalogueEntry& entry : entries) {
    if (engine::GameObject* row = NewCatalogueRow(FullListParent, entry)) FullListRowObjects.emplace_back(row);
  }
  // Linking waits until all rows exist, because the wrap-around targets depend on the final row
  // count.
  LinkCatalogueListGrid();
  if (!FullListRowObjects.empty()) SelectEntry(SelectableOf(FullListRowObjects.front()), false);
}

// Lays the rows out as a grid five wide, with every direction wrapping inside the list. The short
// last line needs the bounds checks below.
void FrontEndMenu::LinkCatalogueListGrid() {
  const std::vector<Selectable*> q = SelectablesOf(FullListRowObjects);
  const std::size_t n = q.size();
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t column = i % 5;
    // The whole top line goes up to the very last element, not to the bottom of its own column:
    // with 12 rows, element 3 goes up to element 11.
    Selectable* up = i > 4 ? q[i - 5] : q[n - 1];
    // With 12 rows, element 8 has nothing below it (13 is past the end) and wraps to element 3,
    // the top of its column.
    Selectable* down = i + 5 < n ? q[i + 5] : q[column];
    // The first column wraps to the end of its line, cut off at the last element: with 12 rows,
    // element 10 goes left to min(11, 14) = 11, and element 11 goes right to element 10.
    Selectable* left = column > 0 ? q[i - 1] : q[std::min(n - 1, i + 4)];
    Selectable* right = (column < 4 && i + 1 < n) ? q[i + 1] : q[i - column];
    Link(q[i], left, right, up, down);
  }
}

}  // namespace gamecore
