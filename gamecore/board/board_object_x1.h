// BoardObjectX1: an obstacle that refuses every tile and closes the network sides facing it.
#pragma once

#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectX1 : public BoardObject {
 public:
  bool BlocksPlacement(HexTile* /*tile*/) override { return true; }
  bool ClosesOpenSide() override { return true; }
};

}  // namespace gamecore
