// FeatureDetailPopup: showing and hiding as the current info popup.
#include "gamecore/hud/feature_detail_popup.h"

#include "engine/core/game_object.h"
#include "gamecore/board/tile_feature.h"

namespace gamecore {

void FeatureDetailPopup::Show(TileFeature& feature) {
  target = &feature;
  GetGameObject().SetActive(true);
  SetCurrent(this);
}

void FeatureDetailPopup::Hide() {
  if (Current() != this) return;
  GetGameObject().SetActive(false);
  ClearCurrent();
}

}  // namespace gamecore
