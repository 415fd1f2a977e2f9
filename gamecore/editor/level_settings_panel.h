// LevelSettingsPanel: the level editor's settings panel. Stand-in: the two static board
// operations the editor and its property panel use, the tile removal and the collection of a
// boost building's connected tiles; the panel's pages and fields come with its own work.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class LevelSettingsPanel : public engine::Component {
 public:
  // Removes one tile from the board: its trigger with its markers first; a boost building's
  // whole group (the levels above it closing up); a start tile switches off the region it
  // alone kept alive.
  static void RemoveTile(HexTile* tile);
  // The connected kind-6 tiles from start, breadth first, start first.
  static std::vector<engine::Ref<HexTile>> CollectBoostGroup(HexTile* start);
};

}  // namespace gamecore
