// The title menu's layout lists: the 20 built-in buttons, the user rows from the cloud and the
// layout folder, their grid navigation, delete, reload and look-up, and what a confirmed row
// starts.
//
// A user row whose cloud file reads empty is removed (with a warning) and the file is kept: an
// empty read is as likely a failed read as a dead file, and deleting would lose the layout.
// Text that does not read as a layout is skipped with a warning naming it; the rest of the list
// still loads.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/coro/waits.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/io/resources.h"
#include "engine/ui/event_system.h"
#include "gamecore/board/layout_names.h"
#include "gamecore/board/map_layout_reader.h"
#include "gamecore/core/game_manager.h"
#include "gamecore/foundation/localization.h"
#include "gamecore/hud/message_dialog.h"
#include "gamecore/input/ui_selection.h"
#include "gamecore/menus/front_end_menu.h"
#include "gamecore/menus/level_button.h"
#include "gamecore/menus/level_details_panel.h"
#include "gamecore/menus/menu_names.h"
#include "gamecore/platform/platform_services.h"

namespace gamecore {
namespace {

// The length test comes first because the sizes are unsigned: for a text shorter than the suffix,
// the subtraction would wrap to a huge position.
bool EndsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Null covers both a destroyed row and a row without a LevelButton, so callers need one check for
// the two cases.
LevelButton* ButtonOf(const engine::Ref<engine::GameObject>& row) {
  engine::GameObject* live = row.Get();
  return live != nullptr ? live->GetComponent<LevelButton>() : nullptr;
}

// The control named by the LevelButton wins; otherwise a Selectable on the row object is used, or
// null if there is none.
engine::ui::Selectable* SelectableOfRow(const engine::Ref<engine::GameObject>& row) {
  LevelButton* button = ButtonOf(row);
  if (button != nullptr && button->SelectableControl) return button->SelectableControl.Get();
  engine::GameObject* live = row.Get();
  return live != nullptr ? live->GetComponent<engine::ui::Selectable>() : nullptr;
}

// The targets come in the order up, down, left, right, which differs from Link in the catalogue
// file. As all are plain pointers, a swapped pair would still compile.
void SetNavigation(engine::ui::Selectable* selectable, engine::ui::Selectable* up, engine::ui::Selectable* down,
                   engine::ui::Selectable* left, engine::ui::Selectable* right) {
  if (selectable == nullptr) return;
  engine::ui::Navigation navigation = selectable->GetNavigation();
  navigation.mode = engine::ui::Navigation::Mode::Explicit;
  navigation.selectOnUp = up;
  navigation.selectOnDown = down;
  navigation.selectOnLeft = left;
  navigation.selectOnRight = right;
  selectable->SetNavigation(navigation);
}

void DestroyRow(const engine::Ref<engine::GameObject>& row) {
  if (engine::GameObject* live = row.Get()) engine::Runtime::Current().Destroy(live);
}

}  // namespace

// One path shared by all menus, created on first use. It is returned by reference so that
// SetLayoutFolder can write through it.
std::filesystem::path& FrontEndMenu::LayoutFolderSlot() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FrontEndMenu::LayoutFolder() {
  // An empty slot means no folder was set, so setting an empty path brings back the default
  // folder.
  if (!LayoutFolderSlot().empty()) return LayoutFolderSlot();
  return engine::Application::PersistentDataPath() / "layouts";
}

void FrontEndMenu::SetLayoutFolder(std::filesystem::path folder) { LayoutFolderSlot() = std::move(folder); }

void FrontEndMenu::LoadBuiltInLayouts() {
  // The order of the groups decides which asset each button gets, because the key is built from
  // the position in this list. Moving a group would give its buttons other layouts.
  std::vector<engine::Ref<LevelButton>> buttons;
  for (const auto& button : GroupA) buttons.push_back(button);
  for (const auto& button : GroupB) buttons.push_back(button);
  for (const auto& button : GroupC) buttons.push_back(button);
  for (const auto& button : GroupD) buttons.push_back(button);
  const engine::Ref<FrontEndMenu> self(this);
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    // Keys count from 1: the button at index 0 loads the prefix followed by 1, the one at index 19
    // the prefix followed by 20.
    const std::string key = menu_names::kBuiltInKeyPrefix + std::to_string(i + 1);
    std::shared_ptr<engine::AssetLoadOperation> request = engine::Addressables::LoadAssetAsync(key);
    const engine::Ref<LevelButton> button = buttons[i];
    // The load can finish after the menu or the button is gone. The callback therefore holds refs
    // and checks the menu here and the button in OnBuiltInLayoutLoaded.
    request->OnCompleted([self, button, key](engine::AsyncOperation& done) {
      FrontEndMenu* menu = self.Get();
      if (menu == nullptr) return;
      const auto& asset = static_cast<engine::AssetLoadOperation&>(done).Result();
      if (asset == nullptr) {
        menu->OnBuiltInLayoutLoaded(button, std::nullopt);
        return;
      }
      menu->OnBuiltInLayoutLoaded(button, std::string(asset->Text()));
    });
  }
  // The user list is requested without waiting for the built-in loads, so the two can finish in
  // either order.
  RequestUserLayouts();
}

void FrontEndMenu::OnBuiltInLayoutLoaded(engine::Ref<LevelButton> button, const std::optional<std::string>& text) {
  LevelButton* live = button.Get();
  if (live == nullptr || !text) return;
  ParseLayout(*live, *text, "built-in layout");
}

// Returns false for empty or unreadable text and then leaves the button's layout as it was.
// Callers that made a new row use the result to decide whether the row stays.
bool FrontEndMenu::ParseLayout(LevelButton& button, const std::string& text, const std::string& source) {
  if (text.empty()) return false;
  std::optional<MapLayoutReader::Result> read = MapLayoutReader::Read(text, source);
  if (!read) return false;
  button.SetLayout(read->layout);
  return true;
}

void FrontEndMenu::RequestUserLayouts() {
  const engine::Ref<FrontEndMenu> self(this);
  PlatformServices::ListCloudFiles([self](const std::optional<std::vector<std::string>>& names) {
    if (FrontEndMenu* menu = self.Get()) menu->LoadUserLayouts(names);
  });
}

// The new row is appended to UserRows at once, before it has a layout. LoadUserLayouts relies on
// it being the last element.
engine::GameObject* FrontEndMenu::NewUserRow() {
  if (!RowPrefab.IsValid()) return nullptr;
  engine::GameObject* row = engine::Instantiate(RowPrefab, UserRowParent.Get());
  if (row != nullptr) UserRows.emplace_back(row);
  return row;
}

// The index must be below UserRows.size(). Erasing shifts the later rows down by one, so an index
// taken earlier must not be used afterwards. Callers also have to relink the grid.
void FrontEndMenu::RemoveUserRow(std::size_t index) {
  DestroyRow(UserRows[index]);
  UserRows.erase(UserRows.begin() + static_cast<std::ptrdiff_t>(index));
}

void FrontEndMenu::LoadUserLayouts(const std::optional<std::vector<std::string>>& names) {
  // No name list means the listing gave no result, and the present rows stay. An empty list is
  // different: it clears them.
  if (!names) return;
  std::vector<std::string> kept;
  for (const std::string& name : *names) {
    // A search that may only start at position 0 is a prefix test, so names beginning with the
    // catalogue cache prefix are left out even if they have the layout extension.
    if (EndsWith(name, LayoutNames::kLayoutExtension) && name.rfind(menu_names::kCatalogueCachePrefix, 0) != 0) {
      kept.push_back(name);
    }
  }
  // Reads still pending from an earlier load no longer find their row in UserRows after this, and
  // end without effect.
  for (const engine::Ref<engine::GameObject>& row : UserRows) DestroyRow(row);
  UserRows.clear();
  const engine::Ref<FrontEndMenu> self(this);
  for (const std::string& name : kept) {
    // Each row is made before its text arrives, so the rows follow the order of the names and not
    // the order in which the reads finish. The loop walks kept, so a callback that removes a row
    // does not disturb it.
    engine::GameObject* created = NewUserRow();
    if (created == nullptr) continue;
    const engine::Ref<engine::GameObject> row(created);
    PlatformServices::ReadCloudText(name, [self, row, name](const std::optional<std::string>& text) {
      FrontEndMenu* menu = self.Get();
      if (menu == nullptr) return;
      // The row is looked up by ref, as its index may have changed through other removals since
      // the read began.
      const auto it = std::find(menu->UserRows.begin(), menu->UserRows.end(), row);
      if (it == menu->UserRows.end()) return;  // the row went with a later list load or a delete
      LevelButton* button = ButtonOf(row);
      if (text && !text->empty() && button != nullptr && menu->ParseLayout(*button, *text, name)) return;
      // Only a missing or empty read is logged here. Text that failed to parse skips this warning,
      // but its row is removed in the same way.
      if (!text || text->empty()) {
        engine::Debug::LogWarning("FrontEndMenu: the layout file '" + name + "' read empty; its row is left out");
      }
      menu->RemoveUserRow(static_cast<std::size_t>(it - menu->UserRows.begin()));
      // The neighbours of the removed row still point at it, and the rows behind it have moved up,
      // so the whole grid is linked again.
      menu->LinkUserLayoutGrid();
    });
  }
  const std::filesystem::path folder = LayoutFolder();
  std::error_code error;
  // With an error code argument, a missing folder yields false instead of an exception, and the
  // list then holds the cloud rows alone.
  if (std::filesystem::is_directory(folder, error)) {
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
      const std::string fileName = file.path().filename().string();
      if (!file.is_regular_file(error) || !EndsWith(fileName, LayoutNames::kLayoutExtension)) continue;
      // Binary mode hands the file's bytes to the reader without newline translation.
      std::ifstream in(file.path(), std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      engine::GameObject* created = NewUserRow();
      if (created == nullptr) continue;
      LevelButton* button = created->GetComponent<LevelButton>();
      if (button == nullptr || !ParseLayout(*button, text.str(), file.path().string())) {
        // The row just made is still the last one, so this removes exactly that row.
        RemoveUserRow(UserRows.size() - 1);
      }
    }
  }
  // Cloud rows still waiting for their text are linked too; a row whose read fails later triggers
  // a new link pass.
  LinkUserLayoutGrid();
}

// Re-reads the cloud file of one level. An existing row is updated in place; if no row has this
// levelId, a new one is added. Nothing happens when no file name can be formed from the id.
void FrontEndMenu::ReloadUserLayout(const std::string& levelId) {
  const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Layout);
  if (!name) return;
  const engine::Ref<FrontEndMenu> self(this);
  for (const engine::Ref<engine::GameObject>& row : UserRows) {
    LevelButton* button = ButtonOf(row);
    if (button == nullptr || button->Layout.levelId != levelId) continue;
    // The callback needs its own ref: the loop variable refers into UserRows, which may change
    // before the read ends.
    const engine::Ref<engine::GameObject> kept = row;
    PlatformServices::ReadCloudText(*name, [self, kept, name](const std::optional<std::string>& text) {
      FrontEndMenu* menu = self.Get();
      LevelButton* live = ButtonOf(kept);
      // A failed or unreadable read leaves the row with its earlier layout. Unlike the new row
      // below, it is not removed.
      if (menu != nullptr && live != nullptr && text) menu->ParseLayout(*live, *text, *name);
    });
    // Ends after the first match, so no second row is created for the same level.
    return;
  }
  engine::GameObject* created = NewUserRow();
  if (created == nullptr) return;
  const engine::Ref<engine::GameObject> row(created);
  PlatformServices::ReadCloudText(*name, [self, row, name](const std::optional<std::string>& text) {
    FrontEndMenu* menu = self.Get();
    if (menu == nullptr) return;
    const auto it = std::find(menu->UserRows.begin(), menu->UserRows.end(), row);
    if (it == menu->UserRows.end()) return;
    LevelButton* button = ButtonOf(row);
    // A row that gets no layout would stay locked and empty: it goes.
    if (text && !text->empty() && button != nullptr && menu->ParseLayout(*button, *text, *name)) return;
    menu->RemoveUserRow(static_cast<std::size_t>(it - menu->UserRows.begin()));
    menu->LinkUserLayoutGrid();
  });
  // Linked at once, so the new row can be reached before its text arrives.
  LinkUserLayoutGrid();
}

// Same five-wide grid as the catalogue list, except that the top and bottom edges lead to the
// anchor instead of wrapping. Run it after every change to UserRows, because the links hold the
// selectables of the rows as they were.
void FrontEndMenu::LinkUserLayoutGrid() {
  const std::size_t n = UserRows.size();
  engine::ui::Selectable* anchor = UserAnchor.Get();
  std::vector<engine::ui::Selectable*> q(n);
  for (std::size_t i = 0; i < n; ++i) q[i] = SelectableOfRow(UserRows[i]);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t column = i % 5;
    engine::ui::Selectable* up = i > 4 ? q[i - 5] : anchor;
    // With 7 rows, element 1 goes down to element 6, while element 2 has nothing below it (7 is
    // not less than 7) and goes to the anchor.
    engine::ui::Selectable* down = i + 5 < n ? q[i + 5] : anchor;
    // With 7 rows, element 5 starts the second line and goes left to min(6, 9) = 6; element 6 is
    // the last one and goes right to element 5.
    engine::ui::Selectable* left = column > 0 ? q[i - 1] : q[std::min(n - 1, i + 4)];
    engine::ui::Selectable* right = (column < 4 && i + 1 < n) ? q[i + 1] : q[i - column];
    SetNavigation(q[i], up, down, left, right);
  }
  if (anchor != nullptr) {
    engine::ui::Navigation navigation = anchor->GetNavigation();
    navigation.mode = engine::ui::Navigation::Mode::Explicit;
    // The anchor closes the vertical loop: up leads to the last row, down to the first. With no
    // rows both are null, which also drops links to removed rows. Left and right keep their
    // values.
    navigation.selectOnUp = n > 0 ? q[n - 1] : nullptr;
    navigation.selectOnDown = n > 0 ? q[0] : nullptr;
    anchor->SetNavigation(navigation);
  }
}

// Layout and thumbnail names are formed separately, so one file is still deleted if the other has
// no name. The row goes at once, without waiting for a result from the cloud.
void FrontEndMenu::DeleteUserLayout(const std::string& levelId) {
  if (const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Layout)) {
    PlatformServices::DeleteCloudFile(*name);
  }
  if (const std::optional<std::string> name = LayoutNames::NameFor(levelId, LayoutFile::Thumbnail)) {
    PlatformServices::DeleteCloudFile(*name);
  }
  for (std::size_t i = 0; i < UserRows.size(); ++i) {
    const LevelButton* button = ButtonOf(UserRows[i]);
    if (button == nullptr || button->Layout.levelId != levelId) continue;
    RemoveUserRow(i);
    // Stops after the removal, since index i now belongs to the next row.
    break;
  }
  LinkUserLayoutGrid();
  // The removed row may have held the selection, so it moves to the anchor, which is not part of
  // the list.
  if (engine::ui::Selectable* anchor = UserAnchor.Get()) SelectEntry(anchor, false);
}

// Takes the level from the details panel when the dialog is confirmed, not when it was opened.
void FrontEndMenu::DeleteShownUserLayout() {
  if (const LevelDetailsPanel* details = UserDetails.Get()) DeleteUserLayout(details->Layout.levelId);
}

void FrontEndMenu::ConfirmDeleteUserLayout() {
  if (IdleDemoRunning()) return;
  if (!IsLevelButtonSelected()) return;
  MessageDialog* dialog = MessageDialog::Instance();
  if (dialog == nullptr) return;
  // The dialog keeps the callback until the player answers, and the menu may be gone by then,
  // hence the ref.
  const engine::Ref<FrontEndMenu> self(this);
  dialog->Show(Localization::Get(menu_names::kDeleteTitleKey), Localization::Get(menu_names::kDeleteQuestionKey),
               Localization::Get(menu_names::kDeleteConfirmKey), Localization::Get(menu_names::kDeleteCancelKey),
               nullptr,
               [self] {
                 if (FrontEndMenu* menu = self.Get()) menu->DeleteShownUserLayout();
               },
               [] {}, 0);
}

// Returns a copy of the first match. A default-constructed record stands for no match, so callers
// must tell the two apart by its contents.
MapLayoutRecord FrontEndMenu::FindUserLayout(const std::string& levelId) const {
  for (const engine::Ref<engine::GameObject>& row : UserRows) {
    const LevelButton* button = ButtonOf(row);
    if (button != nullptr && button->Layout.levelId == levelId) return button->Layout;
  }
  return MapLayoutRecord{};
}

void FrontEndMenu::TestPlayUserLayout() {
  if (IdleDemoRunning()) return;
  const LevelDetailsPanel* details = UserDetails.Get();
  if (details == nullptr || !details->IsShownLayoutPlayable()) return;
  // The flag below is set on a copy, so the layout held by the details panel keeps its own value.
  // The copy is then moved into the routine.
  MapLayoutRecord copy = details->GetLayout();
  copy.thumbnailKeyEnabled = true;  // the player's own layout
  StartOnGameManager(PlayFromStartRoutine(std::move(copy)));
}

void FrontEndMenu::OnEditUserLayoutClicked() { EditDetailsLayout(); }

LevelDetailsPanel* FrontEndMenu::DetailsForCurrentPage() const {
  return currentPage_ == MenuPage::LevelListPage ? LevelListDetails.Get() : UserDetails.Get();
}

// With wait set, the work is put off to WaitForDetailsRoutine, which calls back with false. The
// page is tested only in that second call, so the page current after the wait decides between play
// and edit.
void FrontEndMenu::OnLevelButtonConfirmed(bool wait) {
  if (wait) {
    StartCoroutine(WaitForDetailsRoutine());
    return;
  }
  if (currentPage_ == MenuPage::LevelListPage) {
    PlayDetailsFromStart();
  } else {
    EditDetailsLayout();
  }
}

namespace {
// Condition for the wait below. A destroyed panel counts as not busy, so the wait ends instead of
// running on.
struct DetailsBusy {
  engine::Ref<LevelDetailsPanel> panel;
  bool operator()() const {
    const LevelDetailsPanel* live = panel.Get();
    return live != nullptr && live->IsBusy();
  }
};
}  // namespace

engine::Coroutine FrontEndMenu::WaitForDetailsRoutine() {
  // The panel is chosen once, before the wait; a page change in the meantime does not switch the
  // wait to the other panel.
  const DetailsBusy busy{engine::Ref<LevelDetailsPanel>(DetailsForCurrentPage())};
  co_await engine::WaitWhile(busy);
  OnLevelButtonConfirmed(false);
}

// Buttons whose object is gone are skipped. GroupA is refreshed after the other three groups.
void FrontEndMenu::RefreshBuiltInButtons() {
  for (const auto* group : {&GroupB, &GroupC, &GroupD}) {
    for (const engine::Ref<LevelButton>& button : *group) {
      if (LevelButton* live = button.Get()) live->RefreshState();
    }
  }
  for (const engine::Ref<LevelButton>& button : GroupA) {
    if (LevelButton* live = button.Get()) live->RefreshState();
  }
}

// GroupA is left out, so index 0 of the result is GroupB. The lists are copies of the refs:
// changing them does not change the menu's groups, but the buttons they refer to are the same.
std::vector<std::vector<engine::Ref<LevelButton>>> FrontEndMenu::OrderedLevelLists() const {
  return {std::vector<engine::Ref<LevelButton>>(GroupB.begin(), GroupB.end()),
          std::vector<engine::Ref<LevelButton>>(GroupC.begin(), GroupC.end()),
          std::vector<engine::Ref<LevelButton>>(GroupD.begin(), GroupD.end())};
}

}  // namespace gamecore
