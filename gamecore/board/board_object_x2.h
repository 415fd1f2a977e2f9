// BoardObjectX2: an obstacle that refuses every tile but leaves the network sides facing it open.
// (Closing sides instead would also make its cell unusable for the held tile, and it would play
// almost as X1.)
#pragma once

#include "gamecore/board/board_object.h"

namespace gamecore {

class BoardObjectX2 : public BoardObject {
 public:
  bool BlocksPlacement(HexTile* /*tile*/) override { return true; }
};

}  // namespace gamecore
