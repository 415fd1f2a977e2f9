// PauseMenu: the menu over a running level, in play and in the level editor. A singleton on the
// pause-menu object that UiRoot holds: activating the object opens it (input context 5), and
// deactivating it closes it. Three views: the main page, the title menu's settings page shown
// over the level, and the help book. In edit mode it saves, checks and shares the edited layout
// (pause_menu_share.cpp), and it leaves the level for the title menu (pause_menu_quit.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/coro/coroutine.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "gamecore/board/map_layout_record.h"

namespace gamecore {

// One main-page button: its selectable, its label and the object whose visibility changes.
struct PauseMenuButton {
  engine::Ref<engine::ui::Selectable> selectable;
  engine::Ref<engine::ui::Text> label;
  engine::Ref<engine::GameObject> root;
};

class PauseMenu : public engine::Component {
 public:
  static constexpr std::int32_t kClosedView = 0;
  static constexpr std::int32_t kMainView = 1;
  static constexpr std::int32_t kSettingsView = 2;
  static constexpr std::int32_t kHelpView = 3;
  static constexpr std::int32_t kNoHelpPage = 39;
  static constexpr std::int32_t kGameplayHelpPage = 32;

  // --- scene references ---
  PauseMenuButton resume;
  PauseMenuButton restart;
  PauseMenuButton howToPlay;
  PauseMenuButton backToEditor;
  PauseMenuButton saveLayout;
  PauseMenuButton testPlay;
  PauseMenuButton checkLevel;
  PauseMenuButton share;
  PauseMenuButton settings;
  PauseMenuButton quitToTitle;
  PauseMenuButton quitGame;
  // The main page's selectables in page order, top to bottom.
  std::vector<engine::Ref<engine::ui::Selectable>> navigationList;
  std::array<engine::Ref<engine::GameObject>, 2> mainPanels;
  // Shown in the settings view and the help book.
  engine::Ref<engine::GameObject> subViewContainer;
  engine::Ref<engine::ui::Image> backGlyph;
  // The twelfth label (the sub-view's back hint).
  engine::Ref<engine::ui::Text> backLabel;

  // --- state ---
  bool hudWasActive = false;
  std::int32_t rememberedHelpPage = kNoHelpPage;

  // --- statics ---
  static PauseMenu* Instance();
  // 0 closed, 1 main page, 2 settings view, 3 help book.
  static std::int32_t& PauseView();
  // Set while QuitToTitleRoutine runs.
  static bool& QuitToTitleRunning();
  // The requested help page: the gameplay help action's page, a shown hint's page (0 when its
  // routine ends) and a hovered element's page while the pointer is over it.
  static std::int32_t LastHintPage();
  static void SetLastHintPage(std::int32_t page);
  // The help book was opened from gameplay: its back returns straight to gameplay.
  static bool& HelpFromGameplay();
  // The main page's first button while the menu lives; null otherwise.
  static engine::ui::Selectable* FirstButton();

  // --- views ---
  void Relocalize();
  void RefreshBackGlyph();
  void Resume();
  void Close();
  void ShowMainPage();
  void ShowSettings();
  void ShowHelpBook();
  void LeaveSettings();
  void CloseHelpBook();
  void Back();
  void LinkVisibleButtons();

  // --- confirmations ---
  void ConfirmRestart();
  void ConfirmQuitToTitle();
  void ConfirmQuitGame();
  void ReselectRestart();
  void ReselectQuitToTitle();
  void ReselectQuitGame();
  void Restart();
  void CloseAndQuitToTitle();
  void QuitGame();

  // --- leaving the level (pause_menu_quit.cpp) ---
  static void StartQuitToTitle();
  static engine::Coroutine QuitToTitleRoutine();
  void SaveAndTestPlay();
  void ReturnToEditor();
  static engine::Coroutine TestPlayRoutine(MapLayoutRecord layout);
  static engine::Coroutine ReturnToEditorRoutine(std::string levelId);

  // --- save, check and share (pause_menu_share.cpp) ---
  // The stored layout with the board on screen in place of its board content.
  static MapLayoutRecord BuildEditedLayoutCopy();
  void SaveLayout();
  void CheckLayout();
  void ShowCheckResult(std::int32_t bits, std::function<void()> callback);
  // The check text: the no-problem text for 0, else the heading and one line per set bit in the
  // fixed order, each after a line break.
  static std::string CheckResultText(std::int32_t bits);
  void RequestShare();
  void ConfirmShare();
  void ShareLevel();
  void OnShareThumbnail(const std::optional<std::vector<std::uint8_t>>& bytes);
  static engine::Coroutine UploadRoutine(engine::Ref<PauseMenu> menu, MapLayoutRecord copy, std::string layoutText,
                                         std::string thumbnailText);
  // The share request's body: the nine values in order.
  static std::string ShareBody(const MapLayoutRecord& copy, const std::string& playerId, const std::string& layoutText,
                               const std::string& thumbnailText);

  static void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SelectButton(const PauseMenuButton& button) const;
  void ReselectShare();
  void CloseTitlePage();
  std::vector<PauseMenuButton*> LabelledButtons();

  engine::Subscription languageChanged_;
  engine::Subscription controlsChanged_;
  // Kept from ShareLevel until the thumbnail answer.
  std::optional<MapLayoutRecord> shareCopy_;
  std::string shareLayoutText_;
};

}  // namespace gamecore
