// MapLayoutRecord: one level's board and rules as a plain value (format version 8), with its
// shape and parameter records. Reading, writing and the migrations come with the layout's own
// work; the fields are in stored order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gamecore/board/board_content.h"
#include "gamecore/board/map_manager.h"

namespace gamecore {

struct LayoutParameter {
  std::int32_t key = 0;
  std::int32_t value = 0;
  friend bool operator==(const LayoutParameter&, const LayoutParameter&) = default;
};

struct UnlockEntry {
  std::int32_t type = 0;  // 0 available from the start, 1 at a score threshold
  std::int32_t unlockKind = 0;
  std::int32_t threshold = 0;
  friend bool operator==(const UnlockEntry&, const UnlockEntry&) = default;
};

struct MapShape {
  std::int32_t halfSize = 0;
  bool expandingMap = false;
  std::vector<PowerTileSpec> setupA;
  std::vector<PlacementSpec> setupB;
  std::vector<PlacementSpec> setupC;
  std::vector<ObjectGroupSpec> setupD;
};

struct MapLayoutRecord {
  static constexpr std::int32_t kCurrentVersion = 8;

  std::int32_t version = 0;
  std::string levelId;
  std::string textKeyA;
  std::string textKeyB;
  std::string introKey;
  std::string outroKey;
  std::string extraRef;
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
};

}  // namespace gamecore
