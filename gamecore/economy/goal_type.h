// GoalType: the kinds of per-tile goal, and the one mapping between the edge-group goal types
// and the edge kind each one tracks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gamecore/board/edge_kind.h"

namespace gamecore {

// Stored as its integer in goal records. 1 to 3 are edge-group goals; 4 to 9 the other goal
// classes; 0 = no goal.
enum class GoalType : std::int32_t {
  None = 0,
  Network4Group = 1,
  Network5Group = 2,
  ConnectorGroup = 3,
  TileGroupCount = 4,
  PerkTier = 5,
  TileGroupSize = 6,
  Surround = 7,
  Rounds = 8,
  ConnectEdges = 9
};

// The enumerator name of a goal type, from which its localisation key is formed; the number
// itself for a value outside the enumeration.
inline std::string GoalTypeName(std::int32_t type) {
  constexpr std::array<std::string_view, 10> names = {"None",     "Network4Group", "Network5Group", "ConnectorGroup",
                                                       "TileGroupCount", "PerkTier", "TileGroupSize", "Surround",
                                                       "Rounds",   "ConnectEdges"};
  if (type >= 0 && type < 10) return std::string(names[static_cast<std::size_t>(type)]);
  return std::to_string(type);
}

constexpr bool IsEdgeGroupGoal(std::int32_t type) { return type >= 1 && type <= 3; }
constexpr bool IsKnownGoalType(std::int32_t type) { return type >= 1 && type <= 9; }

// A goal's state: in progress, completed or failed.
enum class GoalState : std::int32_t { InProgress = 0, Completed = 1, Failed = 2 };

// How a goal's target counts: reach or exceed, or exactly.
enum class GoalTargetMode : std::int32_t { ReachOrMore = 0, Exact = 1 };

// The edge kind an edge-group goal type tracks; none for another type.
constexpr std::optional<EdgeKind> TrackedEdgeKind(std::int32_t type) {
  switch (static_cast<GoalType>(type)) {
    case GoalType::Network4Group: return EdgeKind::Network4;
    case GoalType::Network5Group: return EdgeKind::Network5;
    case GoalType::ConnectorGroup: return EdgeKind::Connector;
    default: return std::nullopt;
  }
}

// The edge-group goal type that tracks an edge kind; GoalType::None for a kind no goal tracks.
constexpr GoalType EdgeGroupGoalType(EdgeKind kind) {
  for (const GoalType type : {GoalType::Network4Group, GoalType::Network5Group, GoalType::ConnectorGroup}) {
    if (TrackedEdgeKind(static_cast<std::int32_t>(type)) == kind) return type;
  }
  return GoalType::None;
}

}  // namespace gamecore
