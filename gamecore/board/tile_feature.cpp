// TileFeature: its saved state and the switch. Perks, listeners, visuals and waves come with
// the feature's own work; until then a capture writes no perk uses and the listener value 1.
#include "gamecore/board/tile_feature.h"

#include "gamecore/board/hex_tile.h"

namespace gamecore {

TileFeatureState TileFeature::CaptureState() const {
  TileFeatureState state;
  state.featureKind = featureKind;
  state.perkUses = 0;
  state.growthCounter = growthCounter;
  state.captured = true;
  state.creaturesPerWave = creaturesPerWave;
  state.remainingUses = remainingUses;
  state.hitPointFactor = hitPointFactor;
  state.listenerValue = 1.0f;
  state.switchedOff = !switchedOn;
  return state;
}

void TileFeature::RestoreState(const TileFeatureState& state) {
  growthCounter = state.growthCounter;
  creaturesPerWave = state.creaturesPerWave;
  remainingUses = state.remainingUses;
  hitPointFactor = state.hitPointFactor;
  switchedOn = !state.switchedOff;
  if (state.switchedOff) Deactivate();
}

void TileFeature::Activate() { switchedOn = true; }

void TileFeature::Deactivate() {
  switchedOn = false;
  // The paths this feature marked are marked no more.
  if (HexTile* tile = GetComponent<HexTile>()) tile->RefreshNetworkMaterials();
}

}  // namespace gamecore
