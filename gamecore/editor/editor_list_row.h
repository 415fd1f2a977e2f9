// EditorListRow: the editor's toggle row shared by its panels (attachment or hover visual).
// Stand-in: it keeps what it was set up for; its toggle comes with the row's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class EditorListRow : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;
  void Setup(HexTile* forTile, BoardObject* forObject) {
    tile = forTile;
    object = forObject;
  }
};

}  // namespace gamecore
