// ScoringGroup: the scoring network of kind-5 sides: its members, its level and the levels
// already paid. Stand-in: the static list of groups, membership and the level that only rises;
// paying levels to the score comes with the economy's own work. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace gamecore {

class Kind5Edge;

class ScoringGroup : public std::enable_shared_from_this<ScoringGroup> {
 public:
  using Members = std::vector<engine::Ref<Kind5Edge>>;

  // Every members-per-level sides raise the level by one.
  static constexpr std::int32_t kMembersPerLevel = 10;

  Members members;
  std::int32_t level = 0;          // member count / 10; only rises
  std::int32_t awardedLevels = 0;  // levels already paid

  // A new, empty group, registered in the list of groups.
  static std::shared_ptr<ScoringGroup> Create();
  // Every registered group, in creation order.
  static const std::vector<std::shared_ptr<ScoringGroup>>& All();

  // Appends the edge, sets its group reference and raises the level to the member count / 10.
  void AddMember(Kind5Edge& edge);
  // Removes the edge; a group left empty leaves the list of groups.
  void RemoveMember(Kind5Edge& edge);

  // Every upgrade host refreshes its indicators.
  static void RefreshAllHostIndicators();

  // Empties the list of groups (level scope).
  static void Reset();

 private:
  ScoringGroup() = default;
};

}  // namespace gamecore
