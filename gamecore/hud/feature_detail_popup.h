// FeatureDetailPopup: the info popup of a hovered tile feature. Stand-in: its target and the
// current-popup handling; the texts it shows come with the interface's own work.
#pragma once

#include "gamecore/hud/info_popup.h"

namespace gamecore {

class TileFeature;

class FeatureDetailPopup : public InfoPopup {
 public:
  engine::Ref<TileFeature> target;

  // Shows the feature's popup and makes it current.
  virtual void Show(TileFeature& feature);
  // Hides the popup when it is current.
  void Hide() override;
  // Stand-in: the texts come with the interface's own work.
  void Refresh() override {}
};

}  // namespace gamecore
