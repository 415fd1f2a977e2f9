// BoardContent: one board as four lists (objects, tiles, marker cells, groups), and the saved
// form of one board object.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/board/board_types.h"
#include "gamecore/board/hex_cell.h"
#include "gamecore/board/tile_save_record.h"

namespace gamecore {

struct PlacedObjectRecord {
  std::int32_t groupId = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t kind = 0;  // BoardObjectKind; selects the prefab on load
  std::string messageKey;  // empty when the object has no message
  ProximityTriggerState trigger;
  // Absent when the object's own game object carries no marker components.
  std::optional<std::vector<ObjectMarkerEntry>> markers;
  bool showIndicator = false;
  std::int32_t variant = 0;
  float angle = 0.0f;  // yaw in degrees
  friend bool operator==(const PlacedObjectRecord&, const PlacedObjectRecord&) = default;
};

struct BoardContent {
  std::vector<PlacedObjectRecord> objects;
  std::vector<TileSaveRecord> tiles;
  std::vector<HexCell> markerCells;  // the cells that hold a cell marker
  std::vector<GroupRecord> groups;
  friend bool operator==(const BoardContent&, const BoardContent&) = default;
};

}  // namespace gamecore
