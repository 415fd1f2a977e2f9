// CellInspectorPanel: the level editor's panel for an inspected tile. Stand-in: it keeps the tile
// it was set to; its sections and rows come with the panel's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class CellInspectorPanel : public engine::Component {
 public:
  engine::Ref<HexTile> target;
  void SetTarget(HexTile* tile) { target = tile; }
};

}  // namespace gamecore
