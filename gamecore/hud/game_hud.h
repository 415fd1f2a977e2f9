// GameHud: the heads-up display of a running level, a scene singleton. It keeps the speed
// buttons and prompt glyphs current, turns clicks into speed changes and redraws, and holds the
// level interface's shared panels and popups that the rest of the game reaches through it. The
// other texts and bars are written by the subsystems that own the numbers. Main thread only.
#pragma once

#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/events/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/building_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/host_detail_popup.h"
#include "gamecore/hud/info_popup.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/hud/power_info_popup.h"
#include "gamecore/hud/score_widget.h"
#include "gamecore/hud/text_info_popup.h"

namespace gamecore {

class UpgradeSelectionPanel;

class GameHud : public engine::Component {
 public:
  // The live HUD, or null. Set when a HUD wakes; a destroyed HUD reads as absent.
  static GameHud* Instance();

  engine::Ref<engine::ui::Text> FixedLabel1;
  engine::Ref<engine::ui::Text> RoundText;  // written by the session controller
  engine::Ref<engine::ui::Text> LivesText;
  engine::Ref<engine::ui::Image> LivesFill;
  // The score display: the score ledger writes the total, rank, fill and best marker into it;
  // ScoreText is the widget's score text.
  engine::Ref<::gamecore::ScoreWidget> ScoreWidget;
  engine::Ref<engine::ui::Text> ScoreText;
  // Pause, normal, double; each image's object carries a Button.
  std::array<engine::Ref<engine::ui::Image>, 3> SpeedButtons;
  // Element 0: the button is not the current speed; element 1: it is.
  std::array<engine::Ref<engine::ui::Sprite>, 2> PauseSprites;
  std::array<engine::Ref<engine::ui::Sprite>, 2> NormalSpeedSprites;
  std::array<engine::Ref<engine::ui::Sprite>, 2> DoubleSpeedSprites;
  engine::Ref<engine::ui::Text> FixedLabel2;
  engine::Ref<engine::GameObject> ObjectivesPanel;  // parent of the objective rows
  engine::PrefabRef ObjectiveRowPrefab;             // one row, carrying an ObjectiveHudEntry
  engine::Ref<::gamecore::HintPanel> HintPanel;
  engine::Ref<engine::ui::Image> HelpBookGlyph;
  engine::Ref<engine::ui::Image> HelpBookPadGlyph;  // shown in gamepad presentation only
  engine::Ref<UpgradeSelectionPanel> UpgradePanel;
  engine::Ref<HostDetailPopup> HostPopup;
  engine::Ref<FeatureDetailPopup> FeaturePopup;
  engine::Ref<PowerInfoPopup> PowerPopup;
  engine::Ref<BuildingInfoPopup> BuildingPopup;
  engine::Ref<BoardObjectInfoPopup> BoardObjectPopup;
  engine::Ref<::gamecore::EdgeBonusPopup> EdgeBonusPopup;  // networks of side kind 4
  engine::Ref<NetworkInfoPopup> NetworkPopup;              // networks of side kind 5
  engine::Ref<CreatureDetailPopup> CreaturePopup;
  engine::Ref<TextInfoPopupA> HeldTilePopupA;  // fixed texts for a held kind-2 tile
  engine::Ref<TextInfoPopupB> HeldTilePopupB;  // fixed texts for a held kind-3 tile
  // Shown and bound by the session controller in levels that allow the thumbnail capture.
  engine::Ref<engine::GameObject> CaptureButton;
  engine::Ref<engine::ui::Image> CaptureGlyph;
  engine::Ref<engine::GameObject> RedrawButton;  // carries a Button
  engine::Ref<engine::GameObject> RedrawPadGroup;  // gamepad presentation only
  engine::Ref<engine::ui::Text> FixedLabel3;
  engine::Ref<engine::ui::Image> RedrawGlyph;
  engine::Ref<engine::ui::Image> RedrawPadGlyph;
  engine::Ref<engine::ui::Text> RedrawCountText;
  engine::Ref<engine::ui::Image> RoundFill;  // written by the session controller

  // The current record's redraws into the counter; the button shown exactly where redraws are
  // offered. Nothing without a live HUD.
  static void RefreshUndoCounter();
  // Hides the current info popup, if any.
  static void CloseCurrentPopup();
  // The placement controller's redraw.
  static void OnRedrawClicked();

  void RefreshSpeedButtons();
  void RefreshLabels();
  void RefreshGlyphs();
  void OnPauseClicked();
  void OnNormalSpeedClicked();
  void OnDoubleSpeedClicked();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription speedSubscription_;
  engine::Subscription languageSubscription_;
  engine::Subscription bindingsSubscription_;
};

}  // namespace gamecore
