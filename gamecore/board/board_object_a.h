// BoardObjectA: a spreading hazard that takes only tiles with a connector side, converts the
// tiles placed on it, removes those without a connector two seconds later, and joins its
// kind-3 neighbours of its own class.
#pragma once

#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_sides.h"

namespace gamecore {

class BoardObjectA : public BoardObject {
 public:
  // Seconds of real time before a converted tile without a connector is removed.
  static constexpr float kRemovalDelay = 2.0f;
  // MapManager cell filter of A's spread: tiles, non-plain objects, next to tiles (1 + 2 + 16).
  static constexpr int kSpreadFilter = 19;

  SideMarkers openSides;
  SideMarkers joinedSides;

  bool BlocksPlacement(HexTile* tile) override;
  void OnTilePlaced(HexTile* tile) override;
  bool TrySpread(HexCell& cell) override;
  void RefreshNeighbourMarkers() { board_object_sides::RefreshNeighbourMarkers(*this); }
  void RefreshNearbyObjects() { board_object_sides::RefreshNearbyObjects(*this); }

  // Starts the removal routine for a tile (on the shared coroutine runner).
  static void StartRemoval(HexTile* tile);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace gamecore
