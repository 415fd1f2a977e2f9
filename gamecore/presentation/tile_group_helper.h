// TileGroupHelper: a query on a tile's group list.
#pragma once

#include "gamecore/board/hex_tile.h"

namespace gamecore {

class TileGroupHelper {
 public:
  // The tile's committed group when it has at least one member, else null.
  static const TileList* GroupOrNull(const HexTile& tile) {
    return tile.groups.committedGroup.empty() ? nullptr : &tile.groups.committedGroup;
  }
};

}  // namespace gamecore
