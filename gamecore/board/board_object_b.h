// BoardObjectB: takes only tiles with a connector side and converts the tiles placed on it; it
// joins its kind-3 neighbours of its own class. Also the home of the shared tile conversion.
#pragma once

#include "gamecore/board/board_object.h"
#include "gamecore/board/board_object_sides.h"

namespace gamecore {

class BoardObjectB : public BoardObject {
 public:
  // Seconds of unscaled time the conversion fade takes.
  static constexpr float kFadeSeconds = 1.0f;
  // Seconds of engine time before the converted tile and its neighbours relink their networks.
  static constexpr float kRelinkDelay = 1.0f;

  SideMarkers openSides;
  SideMarkers joinedSides;

  bool BlocksPlacement(HexTile* tile) override;
  void OnTilePlaced(HexTile* tile) override;
  void RefreshNeighbourMarkers() { board_object_sides::RefreshNeighbourMarkers(*this); }
  void RefreshNearbyObjects() { board_object_sides::RefreshNearbyObjects(*this); }

  // Converts a tile: every side but connectors and universal ones becomes kind 7 (with
  // keepJoined kind 6 stays and the others become 8), its dressings fade out over a second and
  // the tile and the tiles it faces relink a second later. A held tile is converted only while
  // the placement controller commits it.
  static void ConvertTile(HexTile* tile, bool keepJoined);

 protected:
  void Start() override;
  void OnDestroy() override;
};

}  // namespace gamecore
