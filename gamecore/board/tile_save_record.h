// TileSaveRecord: the stored form of one tile, with its sub-records. A plain value; copies are
// independent. Fields are in stored order.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "gamecore/board/board_types.h"

namespace gamecore {

struct EdgeRecord {
  std::int32_t kind = 0;      // EdgeKind
  std::int32_t variant = 0;   // the edge's decoration variant index, -1 = not chosen
  friend bool operator==(const EdgeRecord&, const EdgeRecord&) = default;
};

struct StepRange {
  std::int32_t goalType = 0;
  std::int32_t min = 0;
  std::int32_t max = 0;
  friend bool operator==(const StepRange&, const StepRange&) = default;
};

struct TileRewardsRecord {
  std::vector<std::int32_t> offered;
  std::vector<std::int32_t> granted;
  std::vector<StepRange> stepRanges;
  friend bool operator==(const TileRewardsRecord&, const TileRewardsRecord&) = default;
};

struct GoalRecord {
  std::int32_t type = 0;  // 0 = no goal
  std::int32_t required = 0;
  std::int32_t start = 0;
  std::int32_t rewardKind = 0;
  std::int32_t bonus = 0;
  friend bool operator==(const GoalRecord&, const GoalRecord&) = default;
};

struct TileFeatureState {
  std::int32_t featureKind = 0;
  std::int32_t perkUses = 0;
  std::int32_t growthCounter = 0;
  bool captured = false;
  std::int32_t creaturesPerWave = 0;
  std::int32_t remainingUses = 0;
  float hitPointFactor = 0.0f;
  float listenerValue = 0.0f;
  bool switchedOff = false;
  friend bool operator==(const TileFeatureState&, const TileFeatureState&) = default;
};

struct BoostBuildingState {
  bool fired = false;
  std::int32_t bonusPercent = 0;
  std::int32_t pieceIndex = 0;
  std::int32_t link = 0;  // the building's link value; its stored form is settled with the tile record
  std::int32_t level = 0;
  friend bool operator==(const BoostBuildingState&, const BoostBuildingState&) = default;
};

struct TilePowerState {
  bool used = false;
  std::int32_t kind = 0;
  friend bool operator==(const TilePowerState&, const TilePowerState&) = default;
};

struct UpgradeHostRecord {
  std::vector<std::int32_t> ids;
  std::int64_t attackerValue = 0;
  std::int32_t freePoints = 0;
  std::int32_t kills = 0;
  friend bool operator==(const UpgradeHostRecord&, const UpgradeHostRecord&) = default;
};

struct TileSaveRecord {
  std::int32_t id = 0;
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool active = false;
  bool attachmentA = false;
  bool attachmentB = false;
  float angle = 0.0f;  // yaw in degrees, 0 up to 360
  std::int32_t kind = 0;
  std::vector<EdgeRecord> edges;
  TileRewardsRecord rewards;
  GoalRecord goal;
  TileFeatureState feature;
  BoostBuildingState building;
  TilePowerState power;
  UpgradeHostRecord upgrades;
  ProximityTriggerState trigger;
  // Absent when the tile carries no marker components.
  std::optional<std::vector<ObjectMarkerEntry>> markers;
  std::int32_t variantIndex = 0;
  std::int32_t variantMode = 0;
  friend bool operator==(const TileSaveRecord&, const TileSaveRecord&) = default;
};

}  // namespace gamecore
