// MarkerLinkList: the editor's list of a tile's or object's marker links. Stand-in: it keeps what
// it was set up for; its rows come with the list's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class MarkerLinkList : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;
  void Setup(HexTile* forTile, BoardObject* forObject) {
    tile = forTile;
    object = forObject;
  }
};

}  // namespace gamecore
