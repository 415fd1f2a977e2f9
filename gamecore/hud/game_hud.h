// GameHud: the level HUD, a scene singleton. Stand-in: its instance, the two network popups,
// the feature and board-object popups, the score widget, the objectives panel with its row
// prefab and the hint panel; the HUD's other panels and texts come with the interface's own
// work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/hint_panel.h"
#include "gamecore/hud/network_info_popup.h"
#include "gamecore/hud/score_widget.h"

namespace gamecore {

class GameHud : public engine::Component {
 public:
  // The live HUD, or null.
  static GameHud* Instance();

  engine::Ref<EdgeBonusPopup> edgeBonusPopup;
  engine::Ref<NetworkInfoPopup> networkInfoPopup;
  engine::Ref<FeatureDetailPopup> featureDetailPopup;
  engine::Ref<CreatureDetailPopup> creatureDetailPopup;
  engine::Ref<BoardObjectInfoPopup> boardObjectPopup;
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
