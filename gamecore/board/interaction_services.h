// What the board uses of player interaction: the placement controller's held tile and held
// group. A minimal stand-in until the placement controller is built.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace gamecore {

class HexTile;

class PlacementController : public engine::Component {
 public:
  // The live controller, or null.
  static PlacementController* Instance();

  engine::Ref<HexTile> heldTile;
  std::vector<engine::Ref<HexTile>> heldTileGroup;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace gamecore
