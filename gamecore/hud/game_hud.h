// GameHud: the level HUD, a scene singleton. Stand-in: its instance, the two network popups,
// the feature and board-object popups, the round and lives texts, the lives bar, the redraw
// gauge and counter, the thumbnail button, the upgrade panel, the score widget, the objectives
// panel with its row prefab and the hint panel; the HUD's other panels and behaviour come with
// the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/core/prefab.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/building_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/host_detail_popup.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/hud/power_info_popup.h"
#include "gamecore/hud/score_widget.h"
#include "gamecore/hud/text_info_popup.h"

namespace gamecore {

class UpgradeSelectionPanel;

class GameHud : public engine::Component {
 public:
  // The live HUD, or null.
  static GameHud* Instance();

  engine::Ref<EdgeBonusPopup> edgeBonusPopup;
  engine::Ref<NetworkInfoPopup> networkInfoPopup;
  engine::Ref<FeatureDetailPopup> featureDetailPopup;
  engine::Ref<CreatureDetailPopup> creatureDetailPopup;
  engine::Ref<BoardObjectInfoPopup> boardObjectPopup;
  engine::Ref<BuildingInfoPopup> buildingInfoPopup;
  engine::Ref<PowerInfoPopup> powerInfoPopup;
  engine::Ref<TextInfoPopupA> textInfoPopupA;
  engine::Ref<TextInfoPopupB> textInfoPopupB;
  engine::Ref<HostDetailPopup> hostDetailPopup;
  engine::Ref<engine::ui::Text> roundText;
  engine::Ref<engine::ui::Text> livesText;
  engine::Ref<engine::ui::Image> livesBar;     // fill 0 to 1
  engine::Ref<engine::ui::Image> redrawGauge;  // fill 0 to 1: progress to the next redraw award
  engine::Ref<engine::GameObject> redrawCounter;   // shown only where redraws are offered
  engine::Ref<engine::ui::Text> redrawCounterText;  // the redraws left
  engine::Ref<engine::GameObject> thumbnailButton;  // carries a button
  engine::Ref<UpgradeSelectionPanel> upgradePanel;

  // Hides the current info popup, if any.
  void CloseCurrentPopup();
  // Writes the current record's redraws into the counter and shows it only in levels that
  // offer redraws; nothing without a HUD.
  static void RefreshRedrawCounter();
  engine::Ref<ScoreWidget> scoreWidget;
  engine::Ref<engine::GameObject> objectivesPanel;  // parent of the objective rows
  engine::PrefabRef objectiveEntryPrefab;           // one row, carrying an ObjectiveHudEntry
  engine::Ref<HintPanel> hintPanel;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
