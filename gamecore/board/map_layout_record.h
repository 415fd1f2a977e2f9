// MapLayoutRecord: one level's board and rules as a plain value (format version 8), with its
// shape, parameter and unlock records. Each record's field table drives both the JSON writing
// and reading, so the fields are listed once, in stored order, under their field names; the
// migrations from the older versions sit beside the table.
//
// Stored forms the layout leaves to us:
// - extraRef is a text member. Nothing in the game reads it; it is carried, copied and written
//   back unchanged.
// - A marker cell (MarkerCell) keeps its members x (column) and y (row) as the stored form; the
//   code holds it as a HexCell (field table in board_content.h).
// - expandingMap is MapShape's second member; a new layout has it false. There is no further
//   integer in the shape.
// - randomSeed is int32; an unsigned seed is stored by its bits (SeedFromBits).
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"
#include "gamecore/board/board_content.h"
#include "gamecore/board/map_manager.h"

namespace gamecore {

struct LayoutParameter {
  std::int32_t key = 0;
  std::int32_t value = 0;
  friend bool operator==(const LayoutParameter&, const LayoutParameter&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"key", &LayoutParameter::key}, JsonField{"value", &LayoutParameter::value}};
  }
};

struct UnlockEntry {
  std::int32_t type = 0;  // 0 available from the start, 1 at a score threshold
  std::int32_t unlockKind = 0;
  std::int32_t threshold = 0;
  friend bool operator==(const UnlockEntry&, const UnlockEntry&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"type", &UnlockEntry::type}, JsonField{"unlockKind", &UnlockEntry::unlockKind},
                      JsonField{"threshold", &UnlockEntry::threshold}};
  }
};

struct MapShape {
  std::int32_t halfSize = 0;
  bool expandingMap = false;  // the board grows around placed tiles
  std::vector<PowerTileSpec> setupA;
  std::vector<PlacementSpec> setupB;
  std::vector<PlacementSpec> setupC;
  std::vector<ObjectGroupSpec> setupD;
  friend bool operator==(const MapShape&, const MapShape&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"halfSize", &MapShape::halfSize}, JsonField{"expandingMap", &MapShape::expandingMap},
                      JsonField{"setupA", &MapShape::setupA},     JsonField{"setupB", &MapShape::setupB},
                      JsonField{"setupC", &MapShape::setupC},     JsonField{"setupD", &MapShape::setupD}};
  }
  MapShape Clone() const { return *this; }
};

// What MapLayoutRecord::Upgrade did.
enum class LayoutUpgrade {
  Current,      // version 8: nothing to do
  Upgraded,     // a version 0 to 7 was brought to 8
  Unsupported,  // any other version: nothing changed; readers skip the layout and never write it back
};

struct MapLayoutRecord {
  static constexpr std::int32_t kCurrentVersion = 8;

  std::int32_t version = 0;
  std::string levelId;
  std::string textKeyA;
  std::string textKeyB;
  std::string introKey;
  std::string outroKey;
  std::string extraRef;  // opaque, carried unchanged
  std::int32_t randomSeed = 0;  // 0 = draw one at level start
  std::int32_t clearRadius = 0;
  BoardContent content;
  std::int32_t startLives = 0;
  std::int32_t playMode = 0;
  std::int32_t goalType = 0;
  std::int32_t goalVariant = 0;
  std::int32_t goalTarget = 0;
  std::vector<UnlockEntry> unlocks;
  std::vector<LayoutParameter> parameters;
  MapShape shape;
  bool reducedSet = false;
  bool thumbnailKeyEnabled = false;

  friend bool operator==(const MapLayoutRecord&, const MapLayoutRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = MapLayoutRecord;
    return std::tuple{JsonField{"version", &R::version},
                      JsonField{"levelId", &R::levelId},
                      JsonField{"textKeyA", &R::textKeyA},
                      JsonField{"textKeyB", &R::textKeyB},
                      JsonField{"introKey", &R::introKey},
                      JsonField{"outroKey", &R::outroKey},
                      JsonField{"extraRef", &R::extraRef},
                      JsonField{"randomSeed", &R::randomSeed},
                      JsonField{"clearRadius", &R::clearRadius},
                      JsonField{"content", &R::content},
                      JsonField{"startLives", &R::startLives},
                      JsonField{"playMode", &R::playMode},
                      JsonField{"goalType", &R::goalType},
                      JsonField{"goalVariant", &R::goalVariant},
                      JsonField{"goalTarget", &R::goalTarget},
                      JsonField{"unlocks", &R::unlocks},
                      JsonField{"parameters", &R::parameters},
                      JsonField{"shape", &R::shape},
                      JsonField{"reducedSet", &R::reducedSet},
                      JsonField{"thumbnailKeyEnabled", &R::thumbnailKeyEnabled}};
  }

  // A copy with lists of its own (the lists are values, so this is a plain copy).
  MapLayoutRecord Clone() const { return *this; }

  // Brings a version 0 to 7 to 8 in one call, running every missing step in order.
  LayoutUpgrade Upgrade();
  // The eight steps; each first sets version to its target. An absent list and an empty list
  // are the same thing here.
  void UpgradeV0();
  void UpgradeV1();
  void UpgradeV2();
  void UpgradeV3();
  void UpgradeV4();
  void UpgradeV5();
  void UpgradeV6();
  void UpgradeV7();

  // An unsigned seed kept in the int32 member by its bits.
  static constexpr std::int32_t SeedFromBits(std::uint32_t seed) { return std::bit_cast<std::int32_t>(seed); }
};

}  // namespace gamecore
