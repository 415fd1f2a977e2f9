// CellInspectorSection: the trigger section shared by the editor's inspectors. Stand-in: it keeps
// what it was set up for, and its static trigger removal (markers of the trigger gone, higher
// numbers closed up, the trigger destroyed), which the erase and the tile removal use; the
// section's toggle and label come with the section's own work.
#pragma once

#include "engine/core/component.h"
#include "gamecore/board/board_object.h"
#include "gamecore/board/hex_tile.h"

namespace gamecore {

class ProximityEventTrigger;

class CellInspectorSection : public engine::Component {
 public:
  engine::Ref<HexTile> tile;
  engine::Ref<BoardObject> object;
  void Setup(HexTile* forTile, BoardObject* forObject) {
    tile = forTile;
    object = forObject;
  }

  // Removes a trigger with its markers and closes the gap in the trigger numbers; nothing for a
  // missing trigger.
  static void RemoveTrigger(ProximityEventTrigger* trigger);
};

}  // namespace gamecore
