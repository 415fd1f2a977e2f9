// GameHud: the level HUD, a scene singleton. Stand-in: its instance, the two network popups,
// the feature and board-object popups and the redraw counter; the HUD's other panels and texts
// come with the interface's own work.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/edge_bonus_popup.h"
#include "gamecore/hud/feature_detail_popup.h"
#include "gamecore/hud/network_info_popup.h"

namespace gamecore {

class GameHud : public engine::Component {
 public:
  // The live HUD, or null.
  static GameHud* Instance();

  engine::Ref<EdgeBonusPopup> edgeBonusPopup;
  engine::Ref<NetworkInfoPopup> networkInfoPopup;
  engine::Ref<FeatureDetailPopup> featureDetailPopup;
  engine::Ref<BoardObjectInfoPopup> boardObjectPopup;
  engine::Ref<engine::GameObject> redrawCounter;   // shown only where redraws are offered
  engine::Ref<engine::ui::Text> redrawCounterText;  // the redraws left

  // Writes the current record's redraws into the counter and shows it only in levels that
  // offer redraws; nothing without a HUD.
  static void RefreshRedrawCounter();

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
