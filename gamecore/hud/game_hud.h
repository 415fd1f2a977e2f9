// GameHud: the level HUD, a scene singleton. Stand-in: its instance, the two network popups and
// the feature and board-object popups; the HUD's panels and texts come with the interface's own
// work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/hud/board_object_info_popup.h"
#include "gamecore/hud/creature_detail_popup.h"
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
  engine::Ref<CreatureDetailPopup> creatureDetailPopup;
  engine::Ref<BoardObjectInfoPopup> boardObjectPopup;

  static void Reset();

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
