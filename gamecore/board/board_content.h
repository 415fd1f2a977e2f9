// BoardContent: one board as four lists (objects, tiles, marker cells, groups), and the saved
// form of one board object. Each record's field table drives both writing and reading.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"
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
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = PlacedObjectRecord;
    return std::tuple{JsonField{"groupId", &R::groupId},       JsonField{"x", &R::x},
                      JsonField{"y", &R::y},                   JsonField{"kind", &R::kind},
                      JsonField{"messageKey", &R::messageKey}, JsonField{"trigger", &R::trigger},
                      JsonField{"markers", &R::markers},       JsonField{"showIndicator", &R::showIndicator},
                      JsonField{"variant", &R::variant},       JsonField{"angle", &R::angle}};
  }
};

struct BoardContent {
  std::vector<PlacedObjectRecord> objects;
  std::vector<TileSaveRecord> tiles;
  std::vector<HexCell> markerCells;  // the cells that hold a cell marker
  std::vector<GroupRecord> groups;
  friend bool operator==(const BoardContent&, const BoardContent&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"objects", &BoardContent::objects}, JsonField{"tiles", &BoardContent::tiles},
                      JsonField{"markerCells", &BoardContent::markerCells}, JsonField{"groups", &BoardContent::groups}};
  }

  // A copy with lists of its own. The lists are values here, so a copy already owns them; an
  // absent list reads back as an empty one.
  BoardContent Clone() const { return *this; }
};

}  // namespace gamecore

// A marker cell is stored as the record MarkerCell: its column under "x" and its row under "y".
// The board code keeps it as a HexCell, so the stored form is given here, once.
template <>
struct engine::JsonRecord<gamecore::HexCell> {
  static constexpr auto Fields() {
    return std::tuple{JsonField{"x", &gamecore::HexCell::x}, JsonField{"y", &gamecore::HexCell::y}};
  }
};
