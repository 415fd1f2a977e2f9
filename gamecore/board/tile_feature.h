// TileFeature: a creature source on a tile that releases a wave each time the round advances.
// Declared here with the state its tile saves; its waves are built with their own work.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

class TileFeature : public engine::Component {
 public:
  float hitPointFactor = 1.0f;
  std::int32_t creaturesPerWave = 1;  // grows by 1 every second wave, up to 6
  std::int32_t remainingUses = 10;    // waves still to come
  bool spawning = false;
  bool switchedOn = true;
  std::int32_t growthCounter = 0;
  std::int32_t featureKind = 0;  // 0 to 9; 9 = a plain feature
  bool exhausted = false;
  bool stopRequested = false;

  TileFeatureState CaptureState() const;
  void RestoreState(const TileFeatureState& state);
  void SetFeatureKind(int kind) { featureKind = kind; }
  bool IsSwitchedOn() const { return switchedOn; }
  void Activate();
  void Deactivate();
};

}  // namespace gamecore
