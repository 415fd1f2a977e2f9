// PagedEntryListPanel: the title menu's result-list page. Lists every result of one level,
// fetched through LeaderboardService, page by page in a fixed set of rows: page n of m, pages
// turned by pad, arrows and the wheel, a jump to the player's own entry, hiding (and showing
// again) another player's name, and the text-submit dialog. Only the answer of the latest
// fetch's level is shown; answers for a level asked for earlier are dropped. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "gamecore/menus/remote_entry_row.h"
#include "gamecore/presentation/components/tw_shared_value.h"
#include "gamecore/widgets/scroll_indicator.h"

namespace gamecore {

class PagedEntryListPanel : public engine::Component {
 public:
  // Whatever the number of rows, the position bar counts nine in view.
  static constexpr std::int32_t kIndicatorVisibleCount = 9;

  engine::Ref<engine::ui::Text> TitleText;
  engine::Ref<engine::ui::Text> FirstLabel;
  engine::Ref<engine::ui::Text> SecondLabel;
  engine::Ref<engine::ui::Text> SubmitLabel;
  // The row widgets; their count is the page size. At least one.
  std::vector<engine::Ref<RemoteEntryRow>> Rows;
  engine::Ref<engine::ui::Text> PageText;
  std::int32_t Page = 0;
  // The fetched entries; none before the first answer.
  std::optional<std::vector<TWSharedValue>> Entries;
  engine::Ref<engine::Object> Reference;  // set in the scene, not read here
  engine::Ref<engine::ui::Image> JumpPromptIcon;
  engine::Ref<engine::ui::Text> JumpPromptLabel;
  engine::Ref<RemoteEntryRow> SelectedRow;
  engine::Ref<RemoteEntryRow> PointedRow;
  engine::Ref<ScrollIndicator> Indicator;
  engine::Ref<engine::GameObject> TextPrompt;
  engine::Ref<engine::ui::Image> TextPromptIcon;
  engine::Ref<engine::ui::Text> TextPromptLabel;
  engine::Ref<engine::GameObject> HidePrompt;
  engine::Ref<engine::ui::Image> HidePromptIcon;
  engine::Ref<engine::ui::Text> HidePromptLabel;
  engine::Ref<engine::GameObject> UnhidePrompt;
  engine::Ref<engine::ui::Image> UnhidePromptIcon;
  engine::Ref<engine::ui::Text> UnhidePromptLabel;
  engine::Ref<engine::GameObject> OnlinePrompt;
  // The level whose entries are listed; set by the title menu.
  std::string LevelId;

  void HandleInput();
  void RefreshTexts();
  void RefreshPromptIcons();
  // Resets the list and fetches the entries of the level id.
  void Refresh();
  void Reload() { Refresh(); }
  void ClearFocus();
  void OnEntriesFetched(const std::string& levelId, const std::vector<TWSharedValue>& list);
  void ShowPage(const std::optional<std::vector<TWSharedValue>>& list);
  void NextPage();
  void PreviousPage();
  void JumpToOwnEntry();
  void SelectNextRow();
  void SelectPreviousRow();
  void ToggleHidden();
  void OpenTextSubmit();
  void HideEntry(RemoteEntryRow& row);
  void UnhideEntry(RemoteEntryRow& row);
  void ReplaceEntry(const TWSharedValue& entry);
  void LinkRows();
  void UpdateFocusPrompts();
  // Row notifications.
  void SelectRow(RemoteEntryRow* row);
  void OnRowPointerEnter(RemoteEntryRow* row);
  void OnRowPointerExit(RemoteEntryRow* row);

  // The pointed row when one lives, else the selected row.
  RemoteEntryRow* FocusedRow() const;
  std::int32_t RowsPerPage() const;
  // The level of the latest fetch; answers for any other are dropped.
  const std::string& RequestedLevelId() const { return requestedLevelId_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool IsHidden(const std::optional<std::string>& userId);
  void PlayClick() const;
  void PlayNavigation() const;
  RemoteEntryRow* FirstRow() const;

  std::string requestedLevelId_;
  engine::Subscription languageChanged_;
  engine::Subscription controlsChanged_;
};

}  // namespace gamecore
