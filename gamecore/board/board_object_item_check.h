// BoardObjectItemCheck: lights up when a tile with a kind-4 side is placed on it and raises the
// network weight of every side of the tile by one.
#pragma once

#include "engine/core/game_object.h"
#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectItemCheck : public BoardObject {
 public:
  engine::Ref<engine::GameObject> litChild;

  void OnTilePlaced(HexTile* tile) override;
};

}  // namespace gamecore
