// BoardObjectC: converts the tiles placed on it keeping kind-6 sides, boosts their perk and
// spreads over free cells next to tiles without reporting a cell.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectC : public BoardObject {
 public:
  // MapManager cell filter of C's spread: tiles, next to tiles, kind-6 tiles (1 + 16 + 32).
  static constexpr int kSpreadFilter = 49;

  engine::Ref<engine::GameObject> appliedChild;  // shown once the object applied itself to a tile

  void ApplyToTile(HexTile* tile);
  void OnTilePlaced(HexTile* tile) override;
  // Places a member next to the group when a cell is free; always false.
  bool TrySpread(HexCell& cell) override;
};

}  // namespace gamecore
