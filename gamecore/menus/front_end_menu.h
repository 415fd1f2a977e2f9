// FrontEndMenu: the title scene's menu and the hub of the front end: six pages opened through
// the menu tabs, the settings page's six tabs, the level-list page's four views, the per-frame
// input of each page, Back, the game start's scene chain, the built-in and user layout lists and
// the new-layout builder. A singleton of the title scene, which stays loaded while a level runs
// (with the menu's object switched off).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/coro/coroutine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gamecore/board/map_layout_record.h"
#include "gamecore/hud/widgets/exclusive_quill_panel.h"
#include "gamecore/menus/catalogue_entry.h"
#include "gamecore/menus/menu_page.h"
#include "gamecore/widgets/pointer_follower.h"
#include "gamecore/widgets/stateful_button.h"

namespace gamecore {

class LevelButton;
class LevelDetailsPanel;
class PagedEntryListPanel;
class AchievementGridPanel;
class ScreenPanelBase;

// The menu's prompt icons, in the order of FrontEndMenu::PromptIcons.
enum class MenuPrompt : std::int32_t {
  TextSubmit,
  Continue,
  Play,
  Results,
  Back,
  Credits,
  Edit,
  TestPlay,
  Delete,
  ViewPrevious,
  ViewNext,
  TabPrevious,
  TabNext,
  Count,
};

class FrontEndMenu : public engine::Component {
 public:
  static constexpr std::size_t kPromptCount = static_cast<std::size_t>(MenuPrompt::Count);
  // A label with the fixed key of its text.
  struct MenuLabel {
    engine::Ref<engine::ui::Text> Text;
    std::string Key;
  };
  // What a prompt shows: the pad's logical button in gamepad mode (the confirm and cancel
  // prompts follow the platform's confirm layout), else the key.
  struct PromptInput {
    std::int32_t padButton;
    std::int32_t key;
  };
  static PromptInput PromptInputOf(MenuPrompt prompt);

  // The menu that woke last; none before.
  static FrontEndMenu* Instance();

  // --- references assigned in the scene ---
  // Switched off on wake, on again at the end of the boot.
  std::vector<engine::Ref<engine::Component>> DeferredBehaviours;
  std::vector<engine::Ref<ExclusiveQuillPanel>> MenuTabs;
  // Hidden by a game start and the idle demo, shown by quit to title.
  engine::Ref<engine::GameObject> MenuRoot;
  engine::Ref<engine::GameObject> TitleOverlay;
  // Page 1.
  engine::Ref<engine::GameObject> UserPageRoot;
  engine::Ref<engine::GameObject> UserEditPrompt;
  engine::Ref<engine::GameObject> UserTestPlayPrompt;
  engine::Ref<engine::GameObject> UserDeletePrompt;
  // Page 2.
  std::vector<engine::Ref<engine::GameObject>> LevelListObjects;
  engine::Ref<engine::GameObject> ContinueObject;
  engine::Ref<engine::GameObject> PlayMarker;
  engine::Ref<engine::GameObject> ResultsPrompt;
  // Page 3.
  engine::Ref<engine::GameObject> SettingsRoot;
  engine::Ref<engine::GameObject> SettingsFrame;
  std::array<engine::Ref<engine::GameObject>, 5> SettingsTabContents;
  engine::Ref<ScreenPanelBase> AccountPanel;
  std::array<engine::Ref<StatefulButton>, 6> SettingsTabButtons;
  engine::Ref<engine::GameObject> KeyboardTabMarker;
  engine::Ref<engine::GameObject> GraphicsTabMarker;
  // Steam Deck objects 2 and 3 (the keyboard-tab marker is the first).
  std::array<engine::Ref<engine::GameObject>, 2> SteamDeckObjects;
  // Two switched on and one switched off on wake.
  std::array<engine::Ref<engine::GameObject>, 3> StartupObjects;
  // Page 4: its two panels and the sub-list panel.
  std::array<engine::Ref<engine::GameObject>, 3> ResultListObjects;
  engine::Ref<PagedEntryListPanel> ResultList;
  // Page 5 and page 6.
  engine::Ref<engine::GameObject> AchievementsRoot;
  engine::Ref<AchievementGridPanel> AchievementGrid;
  engine::Ref<engine::GameObject> BackPageRoot;
  // Selected for a gamepad user on page 6 when nothing is.
  engine::Ref<engine::ui::Selectable> BackPageDefault;
  // Shown and hidden by the pause menu only.
  engine::Ref<engine::GameObject> HelpBook;
  // Texts from fixed keys (RefreshTexts), the two texts it empties, and the prompt icons
  // (RefreshPromptIcons).
  std::vector<MenuLabel> Labels;
  std::array<engine::Ref<engine::ui::Text>, 2> ClearedTexts;
  std::array<engine::Ref<engine::ui::Image>, kPromptCount> PromptIcons;

  // Level views.
  std::array<engine::Ref<engine::GameObject>, 4> ViewContainers;
  engine::Ref<PointerFollower> ViewZeroFollower;
  engine::Ref<StatefulButton> ViewZeroButton;
  engine::Ref<StatefulButton> ViewOneButton;
  engine::Ref<StatefulButton> CatalogueViewButton;
  engine::Ref<engine::GameObject> CatalogueCompanion;
  // Headings of groups B, C and D.
  std::array<engine::Ref<engine::ui::RectTransform>, 3> GroupHeadings;
  std::array<engine::Ref<LevelButton>, 6> GroupB;
  std::array<engine::Ref<LevelButton>, 6> GroupC;
  std::array<engine::Ref<LevelButton>, 6> GroupD;
  std::array<engine::Ref<LevelButton>, 2> GroupA;
  // The three short catalogue rows' objects in screen order (rating, order number, own), and the
  // rows of the full list shown in view 3.
  std::vector<engine::Ref<engine::GameObject>> CatalogueRowObjects;
  std::vector<engine::Ref<engine::GameObject>> FullListRowObjects;
  // The listed entries of the last catalogue answer, in answer order.
  std::vector<CatalogueEntry> CatalogueEntries;
  // The catalogue's short rows: headers, parents and the rows (at most 4 each).
  engine::Ref<engine::ui::Selectable> RatingRowHeader;
  engine::Ref<engine::ui::Selectable> OrderNumberRowHeader;
  engine::Ref<engine::ui::Selectable> OwnRowHeader;
  engine::Ref<engine::GameObject> OwnRowParent;
  engine::Ref<engine::GameObject> OrderNumberRowParent;
  engine::Ref<engine::GameObject> RatingRowParent;
  std::vector<engine::Ref<engine::GameObject>> OwnRows;
  std::vector<engine::Ref<engine::GameObject>> OrderNumberRows;
  std::vector<engine::Ref<engine::GameObject>> RatingRows;
  // View 3: one full catalogue list.
  engine::Ref<engine::ui::Text> FullListTitle;
  engine::Ref<engine::GameObject> FullListParent;
  engine::Ref<engine::GameObject> FullListPanel;

  engine::Ref<LevelDetailsPanel> LevelListDetails;
  engine::Ref<LevelDetailsPanel> UserDetails;
  // User rows: one row-prefab instance per user layout under the parent, in creation order.
  engine::Ref<engine::GameObject> UserRowParent;
  engine::Ref<engine::ui::Selectable> UserAnchor;
  engine::PrefabRef RowPrefab;
  std::vector<engine::Ref<engine::GameObject>> UserRows;

  // --- state ---
  MenuPage CurrentPage() const { return currentPage_; }
  // The page value alone; the game start and the pause menu set it without showing a page.
  void SetCurrentPage(MenuPage page) { currentPage_ = page; }
  SettingsTab CurrentSettingsTab() const { return settingsTab_; }
  void SetSettingsTab(SettingsTab tab) { settingsTab_ = tab; }
  LevelView CurrentLevelView() const { return levelView_; }
  void SetLevelView(LevelView view) { levelView_ = view; }
  MenuPage RememberedPage() const { return rememberedPage_; }

  // --- pages and tabs ---
  virtual void ShowPage(MenuPage page);
  bool HidePage();
  // Clicks the first menu tab whose page id is id; nothing when none has it.
  void ClickButton(std::int32_t id);
  void Back();
  void HandleMenuTabInput();
  void NextMenuTab();
  void PreviousMenuTab();
  void NextSettingsTab();
  void PreviousSettingsTab();
  void SelectSettingsTab(std::int32_t tab);
  void ApplySettingsTab();
  void CloseSettingsView();
  void UpdateSettingsPage();
  bool IsSettingsTabReachable(SettingsTab tab) const;
  void OpenCredits();
  void OnAccountPanelAction();
  void ShowAccountPanel();
  void RefreshTexts();
  void RefreshPromptIcons();
  void EnableDeferredBehaviours();
  void QuitGame();
  void ForwardResultListInput();
  void StartChecks();
  void CheckAccountState();
  engine::Coroutine NoInternetRoutine();

  // --- level-list and user pages ---
  void UpdateLevelPage();
  void UpdateUserPage();
  void ApplyLevelView();
  void NextLevelView();
  void PreviousLevelView();
  void SelectLevelView(std::int32_t view);
  void ScrollToSelectedGroup();
  void ScrollToFirstGroup();
  void PlayDetailsFromStart();
  void ContinueLevel();
  void EditDetailsLayout();
  void ShowDetailsResults();
  void CreateNewLayout();
  bool IsLevelButtonSelected() const;
  // The new layout of CreateNewLayout, with a fresh level id.
  static MapLayoutRecord BuildNewLayout();
  // A random UUID (version 4) from the system's random source, in its 36-character form.
  static std::string NewLevelId();

  // --- layout lists ---
  void LoadBuiltInLayouts();
  void OnBuiltInLayoutLoaded(engine::Ref<LevelButton> button, const std::optional<std::string>& text);
  // True when the text gave the button a layout. Text that does not read as a layout is
  // skipped with a warning naming source; the button keeps what it had.
  bool ParseLayout(LevelButton& button, const std::string& text, const std::string& source);
  void RequestUserLayouts();
  void LoadUserLayouts(const std::optional<std::vector<std::string>>& names);
  void ReloadUserLayout(const std::string& levelId);
  void LinkUserLayoutGrid();
  void DeleteUserLayout(const std::string& levelId);
  void DeleteShownUserLayout();
  void ConfirmDeleteUserLayout();
  MapLayoutRecord FindUserLayout(const std::string& levelId) const;
  void TestPlayUserLayout();
  void OnEditUserLayoutClicked();
  void OnLevelButtonConfirmed(bool wait);
  engine::Coroutine WaitForDetailsRoutine();
  void RefreshBuiltInButtons();
  // The fixed folder of the player's layout files (the editor exports there).
  static std::filesystem::path LayoutFolder();
  static void SetLayoutFolder(std::filesystem::path folder);
  // The built-in groups B, C and D in menu order: the three ordered level lists.
  std::vector<std::vector<engine::Ref<LevelButton>>> OrderedLevelLists() const;

  // --- online catalogue ---
  // Catalogue answers over this are refused unread.
  static constexpr std::size_t kMaxCatalogueBytes = 4u * 1024u * 1024u;
  static constexpr std::size_t kShortRowLength = 4;
  // The back-end log-in's listener: runs CatalogueRoutine on the shared runner while online
  // features are on.
  void FetchCatalogue();
  engine::Coroutine CatalogueRoutine();
  static bool IsCatalogueEntryListed(const CatalogueEntry& entry);
  void LinkCatalogueRows();
  void ShowRatingOrderList();
  void ShowOrderNumberList();
  void ShowOwnEntriesList();
  void ShowCatalogueList(const std::vector<CatalogueEntry>& entries);
  void LinkCatalogueListGrid();

  // --- game start ---
  engine::Coroutine StartGameRoutine(MapLayoutRecord layout, bool edit);
  engine::Coroutine PlayLayoutRoutine(MapLayoutRecord layout);
  virtual engine::Coroutine PlayFromStartRoutine(MapLayoutRecord layout);
  engine::Coroutine EditLayoutRoutine(MapLayoutRecord layout);
  // A game start is running; a second start while it runs ends at once.
  static bool IsGameStarting();

  static void Reset();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayClick() const;
  // Moves the UI selection there; nothing while the scenes hold no event system yet.
  static void SelectEntry(engine::ui::Selectable* selectable, bool clearFirst);
  void StartOnGameManager(engine::Coroutine routine);
  LevelDetailsPanel* DetailsForCurrentPage() const;
  void RemoveUserRow(std::size_t index);
  engine::GameObject* NewUserRow();
  bool IdleDemoRunning() const;
  void HideLevelListPage();
  // Catalogue steps 6 to 13 on a 200 answer's text.
  void ApplyCatalogueAnswer(const std::string& text);
  engine::GameObject* NewCatalogueRow(const engine::Ref<engine::GameObject>& parent, const CatalogueEntry& entry);
  static bool& StartingFlag();
  static std::filesystem::path& LayoutFolderSlot();

  MenuPage currentPage_ = MenuPage::None;
  SettingsTab settingsTab_ = SettingsTab::General;
  LevelView levelView_ = LevelView::BuiltInGroups;
  MenuPage rememberedPage_ = MenuPage::None;
  engine::Subscription loggedInLayouts_;
  engine::Subscription loggedInCatalogue_;
  engine::Subscription controlsChanged_;
  // Context 8 was on top in the menu's last frame.
  bool creditsOnTop_ = false;
};

}  // namespace gamecore
