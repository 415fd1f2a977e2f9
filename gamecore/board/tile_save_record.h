// TileSaveRecord: the stored form of one tile, with its sub-records. A plain value; copies are
// independent. Each record's field table drives both the JSON writing and reading, so the
// fields are listed once, in stored order, under their field names.
//
// Stored forms the tile leaves to us:
// - BoostBuildingState::link, the building's reference that it hands to its tile's feature, is
//   stored as the id of the tile whose building it names (int32; 0 = none). Tile ids survive a
//   save and restore, engine object handles do not.
// - An absent marker list is written as []; a record read back has an empty list there.
#pragma once

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/io/json_utility.h"
#include "gamecore/board/board_types.h"

namespace gamecore {

struct EdgeRecord {
  std::int32_t kind = 0;      // EdgeKind
  std::int32_t variant = 0;   // the edge's decoration variant index, -1 = not chosen
  friend bool operator==(const EdgeRecord&, const EdgeRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"kind", &EdgeRecord::kind}, JsonField{"variant", &EdgeRecord::variant}};
  }
};

struct StepRange {
  std::int32_t goalType = 0;
  std::int32_t min = 0;
  std::int32_t max = 0;
  friend bool operator==(const StepRange&, const StepRange&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"goalType", &StepRange::goalType}, JsonField{"min", &StepRange::min},
                      JsonField{"max", &StepRange::max}};
  }
};

struct TileRewardsRecord {
  std::vector<std::int32_t> offered;  // the reward kinds the tile offers
  std::vector<std::int32_t> granted;  // the kind of every granted unlockable, in grant order
  std::vector<StepRange> stepRanges;  // empty: the tile restores no goal slot or rewards
  friend bool operator==(const TileRewardsRecord&, const TileRewardsRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"offered", &TileRewardsRecord::offered}, JsonField{"granted", &TileRewardsRecord::granted},
                      JsonField{"stepRanges", &TileRewardsRecord::stepRanges}};
  }
};

struct GoalRecord {
  std::int32_t type = 0;  // 1 to 9; an edge-group goal: 1 kind 4, 2 kind 5, 3 kind 1; 0 = no goal
  std::int32_t required = 0;
  std::int32_t start = 0;
  std::int32_t rewardKind = 0;
  std::int32_t bonus = 0;  // the target mode: 1 = exact target
  // A rounds goal's rounds counter when its count began; -1 when absent or another type (the
  // count then restarts at the restore).
  std::int32_t startRounds = -1;
  friend bool operator==(const GoalRecord&, const GoalRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"type", &GoalRecord::type}, JsonField{"required", &GoalRecord::required},
                      JsonField{"start", &GoalRecord::start}, JsonField{"rewardKind", &GoalRecord::rewardKind},
                      JsonField{"bonus", &GoalRecord::bonus}, JsonField{"startRounds", &GoalRecord::startRounds}};
  }
};

struct TileFeatureState {
  std::int32_t featureKind = 0;
  std::int32_t perkUses = 0;
  std::int32_t growthCounter = 0;
  bool captured = false;  // true in every captured state; a tile without feature stays all zero
  std::int32_t creaturesPerWave = 0;
  std::int32_t remainingUses = 0;
  float hitPointFactor = 0.0f;
  float listenerValue = 0.0f;
  bool switchedOff = false;
  friend bool operator==(const TileFeatureState&, const TileFeatureState&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = TileFeatureState;
    return std::tuple{JsonField{"featureKind", &S::featureKind},       JsonField{"perkUses", &S::perkUses},
                      JsonField{"growthCounter", &S::growthCounter},   JsonField{"captured", &S::captured},
                      JsonField{"creaturesPerWave", &S::creaturesPerWave}, JsonField{"remainingUses", &S::remainingUses},
                      JsonField{"hitPointFactor", &S::hitPointFactor}, JsonField{"listenerValue", &S::listenerValue},
                      JsonField{"switchedOff", &S::switchedOff}};
  }
};

struct BoostBuildingState {
  bool fired = false;
  std::int32_t bonusPercent = 0;
  std::int32_t pieceIndex = 0;  // the building piece the tile was built from; chooses the prefab
  std::int32_t link = 0;        // id of the tile the building's link names; 0 = none
  std::int32_t level = 0;
  friend bool operator==(const BoostBuildingState&, const BoostBuildingState&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = BoostBuildingState;
    return std::tuple{JsonField{"fired", &S::fired}, JsonField{"bonusPercent", &S::bonusPercent},
                      JsonField{"pieceIndex", &S::pieceIndex}, JsonField{"link", &S::link}, JsonField{"level", &S::level}};
  }
};

struct TilePowerState {
  bool used = false;
  std::int32_t kind = 0;  // the power's kind; chooses a kind-8 tile's prefab
  friend bool operator==(const TilePowerState&, const TilePowerState&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    return std::tuple{JsonField{"used", &TilePowerState::used}, JsonField{"kind", &TilePowerState::kind}};
  }
};

// The attacker's saved state inside a host record: its bonus damage, then its target mode.
struct AttackerState {
  std::int32_t bonusDamage = 0;
  std::int32_t targetMode = 0;
  friend bool operator==(const AttackerState&, const AttackerState&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = AttackerState;
    return std::tuple{JsonField{"bonusDamage", &S::bonusDamage}, JsonField{"targetMode", &S::targetMode}};
  }
};

struct UpgradeHostRecord {
  std::vector<std::int32_t> ids;  // upgrade ids in order
  AttackerState attackerState;
  std::int32_t freePoints = 0;
  std::int32_t kills = 0;
  friend bool operator==(const UpgradeHostRecord&, const UpgradeHostRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using S = UpgradeHostRecord;
    return std::tuple{JsonField{"ids", &S::ids}, JsonField{"attackerState", &S::attackerState},
                      JsonField{"freePoints", &S::freePoints}, JsonField{"kills", &S::kills}};
  }
};

struct TileSaveRecord {
  std::int32_t id = 0;  // 0 = none
  std::int32_t x = 0;
  std::int32_t y = 0;
  bool active = false;
  bool attachmentA = false;
  bool attachmentB = false;
  float angle = 0.0f;  // yaw in degrees, 0 up to 360
  std::int32_t kind = 0;  // TileKind
  std::vector<EdgeRecord> edges;  // one per edge in edge order
  TileRewardsRecord rewards;
  GoalRecord goal;
  TileFeatureState feature;
  BoostBuildingState building;
  TilePowerState power;
  UpgradeHostRecord upgrades;
  ProximityTriggerState trigger;
  // Absent when the tile carries no marker components.
  std::optional<std::vector<ObjectMarkerEntry>> markers;
  std::int32_t variantIndex = 0;  // whole-tile decoration entry, -1 none
  std::int32_t variantMode = 0;   // edge kind of the whole-tile decoration pool in use
  friend bool operator==(const TileSaveRecord&, const TileSaveRecord&) = default;
  static constexpr auto JsonFields() {
    using engine::JsonField;
    using R = TileSaveRecord;
    return std::tuple{JsonField{"id", &R::id},
                      JsonField{"x", &R::x},
                      JsonField{"y", &R::y},
                      JsonField{"active", &R::active},
                      JsonField{"attachmentA", &R::attachmentA},
                      JsonField{"attachmentB", &R::attachmentB},
                      JsonField{"angle", &R::angle},
                      JsonField{"kind", &R::kind},
                      JsonField{"edges", &R::edges},
                      JsonField{"rewards", &R::rewards},
                      JsonField{"goal", &R::goal},
                      JsonField{"feature", &R::feature},
                      JsonField{"building", &R::building},
                      JsonField{"power", &R::power},
                      JsonField{"upgrades", &R::upgrades},
                      JsonField{"trigger", &R::trigger},
                      JsonField{"markers", &R::markers},
                      JsonField{"variantIndex", &R::variantIndex},
                      JsonField{"variantMode", &R::variantMode}};
  }
};

}  // namespace gamecore
