// Small value records and ids of the board, shared by tiles, board objects and the layout.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "engine/io/json_utility.h"

namespace gamecore {

class HexTile;
class TileEdge;
class BoardObject;
class BoardObjectGroup;
class MapManager;
class ProximityEventTrigger;

// The two saved values of a proximity trigger: its number and its fired flag. A value of 0 or
// less means there is no trigger.
struct ProximityTriggerState {
  std::int32_t value = 0;
  bool flag = false;
  friend bool operator==(const ProximityTriggerState&, const ProximityTriggerState&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"value", &ProximityTriggerState::value}, JsonField{"flag", &ProximityTriggerState::flag}};
  }
};

// One marker component: its kind (0 TileMarker, 1 MarkerKind1, 2 MarkerKind2) and its two int
// settings.
struct ObjectMarkerEntry {
  std::int32_t first = 0;
  std::int32_t markerKind = 0;
  std::int32_t second = 0;
  friend bool operator==(const ObjectMarkerEntry&, const ObjectMarkerEntry&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"first", &ObjectMarkerEntry::first}, JsonField{"markerKind", &ObjectMarkerEntry::markerKind},
                      JsonField{"second", &ObjectMarkerEntry::second}};
  }
};

// A board object group as saved: its name key (empty when unnamed) and id.
struct GroupRecord {
  std::string name;
  std::int32_t id = 0;
  friend bool operator==(const GroupRecord&, const GroupRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"name", &GroupRecord::name}, JsonField{"id", &GroupRecord::id}};
  }
};

}  // namespace gamecore
